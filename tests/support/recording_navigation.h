#pragma once

#include "core/runtime/navigation.h"

#include <QStringList>

namespace testsupport {

// A navigation that records what controllers ask of it, installed for its lifetime. Each
// request is kept as one text: "snackbar: …", "message: title / message / button",
// "success: …", "success: … [actions]", "close: <id>", "back", "home: <index>".
class RecordingNavigation final : public routes::Navigation {
public:
    RecordingNavigation() { install(this); }
    ~RecordingNavigation() override { install(nullptr); }

    void showMessage(const QString& title, const QString& message, const QString& button) override {
        m_events << QStringLiteral("message: %1 / %2 / %3").arg(title, message, button);
    }
    DialogId showSuccess(const QString& text) override {
        m_events << QStringLiteral("success: ") + text;
        return ++m_lastDialog;
    }
    // Recorded as "success: <text> [label, label]"; the actions are kept for the test to run.
    DialogId showSuccessWithActions(const QString& text, std::vector<DialogAction> actions) override {
        QStringList labels;
        for (const DialogAction& action : actions)
            labels << action.label;
        m_events << QStringLiteral("success: %1 [%2]").arg(text, labels.join(QStringLiteral(", ")));
        m_actions = std::move(actions);
        return ++m_lastDialog;
    }
    void closeDialog(DialogId id) override { m_events << QStringLiteral("close: %1").arg(id); }
    void back() override { m_events << QStringLiteral("back"); }
    void replaceAllWithHome(int bodyIndex) override { m_events << QStringLiteral("home: %1").arg(bodyIndex); }
    void showSnackbar(const QString& text) override { m_events << QStringLiteral("snackbar: ") + text; }

    const QStringList& events() const { return m_events; }
    const std::vector<DialogAction>& lastActions() const { return m_actions; }
    void clear() { m_events.clear(); }

private:
    QStringList m_events;
    std::vector<DialogAction> m_actions;
    DialogId m_lastDialog = 0;
};

} // namespace testsupport
