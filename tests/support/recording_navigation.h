#pragma once

#include "core/runtime/navigation.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

// A navigation that records what controllers and screens ask of it, installed for its
// lifetime. Each request is kept as one text: "snackbar: …", "message: title / message / button",
// "failure: title / message / reason / button", "success: …", "success: … [label, label]",
// "question: title / question [dismiss, confirm]", "close: <id>", "back", "home: <index>". The waits
// of calls that hold the UI thread are kept apart, in the order shown, with "end" where one ended
// (waits()). The buttons of the last success dialog with actions, or of the last question, can be
// pressed.
class RecordingNavigation final : public routes::Navigation {
public:
    RecordingNavigation() { install(this); }
    ~RecordingNavigation() override { install(nullptr); }
    RecordingNavigation(const RecordingNavigation&) = delete;
    RecordingNavigation& operator=(const RecordingNavigation&) = delete;

    void showMessage(const QString& title, const QString& message, const QString& button) override {
        m_events << QStringLiteral("message: %1 / %2 / %3").arg(title, message, button);
    }
    void showFailure(const QString& title, const QString& message, const QString& reason,
                     const QString& button) override {
        m_events << QStringLiteral("failure: %1 / %2 / %3 / %4").arg(title, message, reason, button);
    }
    DialogId showSuccess(const QString& text) override {
        m_events << QStringLiteral("success: ") + text;
        return ++m_lastDialog;
    }
    DialogId showSuccessWithActions(const QString& text, std::vector<DialogAction> actions) override {
        QStringList labels;
        for (const DialogAction& action : actions)
            labels << action.label;
        m_events << QStringLiteral("success: %1 [%2]").arg(text, labels.join(QStringLiteral(", ")));
        m_actions = std::move(actions);
        return ++m_lastDialog;
    }
    void askToConfirm(const QString& title, const QString& question, DialogAction dismiss,
                      DialogAction confirm) override {
        m_events << QStringLiteral("question: %1 / %2 [%3, %4]")
                        .arg(title, question, dismiss.label, confirm.label);
        m_actions = {std::move(dismiss), std::move(confirm)};
    }
    void closeDialog(DialogId id) override { m_events << QStringLiteral("close: %1").arg(id); }
    void back() override { m_events << QStringLiteral("back"); }
    void replaceAllWithHome(int bodyIndex) override { m_events << QStringLiteral("home: %1").arg(bodyIndex); }
    void showSnackbar(const QString& text) override { m_events << QStringLiteral("snackbar: ") + text; }
    void showBlockingWait(const QString& text) override { m_waits << text; }
    void endBlockingWait() override { m_waits << QStringLiteral("end"); }

    const QStringList& events() const { return m_events; }
    const QStringList& waits() const { return m_waits; }
    bool shows(const QString& event) const { return m_events.contains(event); }
    const std::vector<DialogAction>& lastActions() const { return m_actions; }
    // The id the last success dialog got.
    DialogId lastDialogId() const { return m_lastDialog; }
    // Runs the action with that label of the last success dialog that offered actions, or of the
    // last question; a missing label fails the test.
    void press(const QString& label) {
        for (const DialogAction& action : m_actions)
            if (action.label == label)
                return action.run ? action.run() : void();
        ADD_FAILURE() << "no button " << label.toStdString();
    }
    void clear() {
        m_events.clear();
        m_waits.clear();
    }

private:
    QStringList m_events;
    QStringList m_waits;
    std::vector<DialogAction> m_actions;
    DialogId m_lastDialog = 0;
};

} // namespace testsupport
