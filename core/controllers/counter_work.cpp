#include "core/controllers/counter_work.h"

CounterWork& CounterWork::instance() {
    static CounterWork work;
    return work;
}

CounterWork::Token CounterWork::begin(const QString& what) {
    m_underWay.append(what);
    return Token(new QString(what), [](const QString* done) {
        instance().end(*done);
        delete done;
    });
}

QString CounterWork::current() const {
    return m_underWay.isEmpty() ? QString() : m_underWay.last();
}

void CounterWork::end(const QString& what) {
    // Works of one name are alike: which of them ends does not change what is still under way.
    m_underWay.removeAt(m_underWay.lastIndexOf(what));
    if (m_underWay.isEmpty())
        emit idle();
}

bool sale_work::includes(const QString& work) {
    return work == kRegistration || work == kSatIssue || work == kNfceIssue || work == kPrinting;
}
