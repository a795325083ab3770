#include "core/controllers/counter_work.h"

CounterWork& CounterWork::instance() {
    static CounterWork work;
    return work;
}

CounterWork::Token CounterWork::begin(const QString& what) {
    ++m_underWay;
    m_current = what;
    return Token(new QString(what), [](const QString* done) {
        delete done;
        instance().end();
    });
}

void CounterWork::end() {
    if (--m_underWay > 0)
        return;
    m_current.clear();
    emit idle();
}

bool sale_work::includes(const QString& work) {
    return work == kRegistration || work == kSatIssue || work == kNfceIssue || work == kPrinting;
}
