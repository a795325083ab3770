#include "core/fiscal/sat_session_numbers.h"

#include "core/fiscal/io_service.h"

#include <QStringList>

#include <algorithm>
#include <random>

SatSessionNumbers::SatSessionNumbers(Source source, QString fileName)
    : m_source(std::move(source)), m_fileName(std::move(fileName)) {}

int SatSessionNumbers::next(std::initializer_list<int> avoid) {
    const std::lock_guard lock(m_mutex);
    recallKept();
    int number = m_source();
    while (taken(number, avoid))
        number = m_source();
    m_recent.push_back(number);
    while (m_recent.size() > kRemembered)
        m_recent.pop_front();
    keep();
    return number;
}

bool SatSessionNumbers::taken(int number, std::initializer_list<int> avoid) const {
    return std::find(avoid.begin(), avoid.end(), number) != avoid.end() ||
           std::find(m_recent.begin(), m_recent.end(), number) != m_recent.end();
}

void SatSessionNumbers::recallKept() {
    if (m_fileName.isEmpty())
        return;
    const std::optional<QString> kept = IoService::read(m_fileName);
    if (!kept)
        return;
    // The file's numbers came before those this process drew since it last wrote them.
    std::deque<int> recalled;
    for (const QString& line : kept->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        bool numeric = false;
        const int number = line.trimmed().toInt(&numeric);
        if (numeric && std::find(m_recent.begin(), m_recent.end(), number) == m_recent.end())
            recalled.push_back(number);
    }
    m_recent.insert(m_recent.begin(), recalled.begin(), recalled.end());
}

void SatSessionNumbers::keep() const {
    if (m_fileName.isEmpty())
        return;
    QStringList lines;
    for (const int number : m_recent)
        lines << QString::number(number);
    IoService::keep(m_fileName, lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

SatSessionNumbers& SatSessionNumbers::shared() {
    static SatSessionNumbers numbers(
        [generator = std::mt19937{std::random_device{}()}]() mutable {
            return std::uniform_int_distribution<int>(10000, 99999)(generator);
        },
        kFileName);
    return numbers;
}
