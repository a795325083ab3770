#include "core/fiscal/sat_session_numbers.h"

#include <algorithm>
#include <random>

SatSessionNumbers::SatSessionNumbers(Source source) : m_source(std::move(source)) {}

int SatSessionNumbers::next(std::initializer_list<int> avoid) {
    const std::lock_guard lock(m_mutex);
    int number = m_source();
    while (taken(number, avoid))
        number = m_source();
    m_recent.push_back(number);
    if (m_recent.size() > kRemembered)
        m_recent.pop_front();
    return number;
}

bool SatSessionNumbers::taken(int number, std::initializer_list<int> avoid) const {
    return std::find(avoid.begin(), avoid.end(), number) != avoid.end() ||
           std::find(m_recent.begin(), m_recent.end(), number) != m_recent.end();
}

SatSessionNumbers& SatSessionNumbers::shared() {
    static SatSessionNumbers numbers([generator = std::mt19937{std::random_device{}()}]() mutable {
        return std::uniform_int_distribution<int>(10000, 99999)(generator);
    });
    return numbers;
}
