#include "core/fiscal/sat_session_numbers.h"

#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/io_service.h"
#include "core/fiscal/kept_sat_session.h"

#include <QStringList>

#include <algorithm>
#include <random>

namespace {

constexpr int kFirst = 10000;
constexpr int kLast = 99999;
constexpr int kCount = kLast - kFirst + 1;
// At most a few hundred of the 90,000 numbers are taken, so a random source finds a free one
// at its first offers; one that does not within these is broken or stuck on taken numbers.
constexpr int kOffersAsked = 32;
// kRemembered numbers of five digits, one a line, take some 600 bytes: a larger file was not
// written here.
constexpr std::size_t kMostFileBytes = 4096;

bool isSessionNumber(int number) {
    return number >= kFirst && number <= kLast;
}

template <class Numbers> bool holds(const Numbers& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

} // namespace

SatSessionNumbers::SatSessionNumbers(Source source, QString fileName)
    : m_source(std::move(source)), m_fileName(std::move(fileName)) {}

int SatSessionNumbers::next(std::initializer_list<int> avoid) {
    const std::lock_guard lock(m_mutex);
    recallKept();
    std::unordered_set<int> excluded = taken();
    excluded.insert(avoid.begin(), avoid.end());
    const int number = firstFree(excluded);
    remember(number);
    keep();
    return number;
}

std::unordered_set<int> SatSessionNumbers::taken() const {
    std::unordered_set<int> numbers(m_recent.begin(), m_recent.end());
    if (!m_fileName.isEmpty())
        for (const int session : KeptSatSession::allKept())
            numbers.insert(session);
    return numbers;
}

int SatSessionNumbers::firstFree(const std::unordered_set<int>& taken) {
    int offer = kFirst;
    for (int asked = 0; asked < kOffersAsked; ++asked) {
        offer = m_source();
        if (isSessionNumber(offer) && !taken.contains(offer))
            return offer;
    }
    // A source stuck on taken numbers still ends the draw: the next free number after its last
    // offer, within one round of the range.
    const int from = isSessionNumber(offer) ? offer - kFirst : 0;
    for (int step = 1; step <= kCount; ++step) {
        const int number = kFirst + (from + step) % kCount;
        if (!taken.contains(number))
            return number;
    }
    throw FiscalError(QStringLiteral("Nenhum número de sessão do SAT está livre."));
}

void SatSessionNumbers::recallKept() {
    if (m_fileName.isEmpty())
        return;
    const std::optional<QString> kept = IoService::readAtMost(m_fileName, kMostFileBytes);
    if (!kept)
        return;
    // The file's numbers came before those this process drew since it last wrote them, its last
    // lines the latest.
    const QStringList lines = kept->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::deque<int> recalled;
    for (auto line = lines.crbegin();
         line != lines.crend() && m_recent.size() + recalled.size() < kRemembered; ++line) {
        bool numeric = false;
        const int number = line->trimmed().toInt(&numeric);
        if (numeric && isSessionNumber(number) && !holds(m_recent, number) && !holds(recalled, number))
            recalled.push_front(number);
    }
    m_recent.insert(m_recent.begin(), recalled.begin(), recalled.end());
}

void SatSessionNumbers::remember(int number) {
    m_recent.push_back(number);
    while (m_recent.size() > kRemembered)
        m_recent.pop_front();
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
            return std::uniform_int_distribution<int>(kFirst, kLast)(generator);
        },
        kFileName);
    return numbers;
}
