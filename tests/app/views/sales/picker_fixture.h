#pragma once

#include "app/navigator.h"
#include "app/views/sales/sales_page.h"
#include "support/screen_fixture.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

// The sales page of a signed-in operator with an open cashier, its card lists loaded, for the
// tests of the pickers it opens. Widgets are looked for in the dialog on top: the page beneath
// has widgets of the same names.
class PickerFixture : public ScreenFixture {
protected:
    PickerFixture() {
        window.resize(1600, 900);
        openCashier();
        window.navigator().replaceAllWithHome(0);
        m_page = shownSalesPage();
    }

    sales::SalesPage* page() const { return m_page; }
    const sales::Cart& cart() const { return page()->state().cartRows; }

    template <class T> T* inTop(const QString& name) const {
        QWidget* top = window.navigator().topWidget();
        if (!top)
            return nullptr;
        for (T* widget : top->findChildren<T*>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }
    bool showsInTop(const QString& name) const { return inTop<QWidget>(name) != nullptr; }
    QString textInTop(const QString& name) const {
        auto* label = inTop<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // A click on a button, a tile or a row of the dialog on top.
    void tapInTop(const QString& name) {
        auto* widget = inTop<QWidget>(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    void typeInTop(const QString& field, const QString& text) {
        auto* edit = inTop<QLineEdit>(field);
        ASSERT_NE(edit, nullptr) << field.toStdString();
        QTest::keyClicks(edit, text);
    }
    // Taps a quick-pick search tile or a link of the page.
    void tapOnPage(const QString& name) {
        auto* widget = find<QWidget>(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    void advance(std::chrono::milliseconds by) {
        clock.set(clock.now().addMSecs(by.count()));
        scheduler.advance(by);
    }
    // Holds back the stand-in's answer to `target` (raw path and query) until release(target).
    void hold(const std::string& target) {
        session.backend().hold(target);
        m_held.push_back(target);
    }
    void release(const std::string& target) {
        session.backend().release(target);
        std::erase(m_held, target);
    }
    // Lets what was set off finish: every request answered (but those held back) and acted on.
    void settle() { WindowFixture::settle(m_held); }
    std::size_t requestCount(const std::string& prefix) const { return session.requestsTo(prefix).size(); }

private:
    QPointer<sales::SalesPage> m_page;
    std::vector<std::string> m_held;
};

} // namespace testsupport
