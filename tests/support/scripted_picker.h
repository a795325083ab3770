#pragma once

#include "app/widgets/date_picker.h"
#include "app/widgets/time_picker.h"

#include <QPointer>

#include <deque>
#include <optional>
#include <vector>

namespace testsupport {

// A picker that answers as the test says, installed in place of the overlay dialog for its
// lifetime. It keeps every request (so tests can check the bounds offered) and answers from a
// queue of scripted answers; with none queued, the request waits for pick() or cancel().
template <class Picker, class Value> class ScriptedPicker : public Picker {
public:
    using Request = typename Picker::Request;
    using Picked = typename Picker::Picked;

    ScriptedPicker() { Picker::install(this); }
    ~ScriptedPicker() override { Picker::uninstall(this); }
    ScriptedPicker(const ScriptedPicker&) = delete;
    ScriptedPicker& operator=(const ScriptedPicker&) = delete;

    // The answer to a later request: a value, or nullopt for an operator who cancels.
    void queue(std::optional<Value> answer) { m_answers.push_back(answer); }

    // Answers the waiting request with `value`. A value outside the request's bounds, which the
    // real dialog never offers, is refused: false, and the request keeps waiting.
    bool pick(const Value& value) {
        if (!m_waiting || value < m_waiting->request.first || value > m_waiting->request.last)
            return false;
        Waiting waiting = std::move(*m_waiting);
        m_waiting.reset();
        if (waiting.context && waiting.picked)
            waiting.picked(value);
        return true;
    }
    void cancel() { m_waiting.reset(); }

    bool waiting() const { return m_waiting.has_value(); }
    const std::vector<Request>& requests() const { return m_requests; }

protected:
    void receive(const Request& request, QObject* context, Picked picked) {
        m_requests.push_back(request);
        m_waiting = Waiting{request, context, std::move(picked)};
        if (m_answers.empty())
            return;
        const std::optional<Value> answer = m_answers.front();
        m_answers.pop_front();
        if (answer)
            pick(*answer);
        else
            cancel();
    }

private:
    struct Waiting {
        Request request;
        QPointer<QObject> context;
        Picked picked;
    };

    std::deque<std::optional<Value>> m_answers;
    std::optional<Waiting> m_waiting;
    std::vector<Request> m_requests;
};

class ScriptedDatePicker final : public ScriptedPicker<widgets::DatePicker, QDate> {
public:
    void pickDate(const Request& request, QObject* context, Picked picked) override {
        receive(request, context, std::move(picked));
    }
};

class ScriptedTimePicker final : public ScriptedPicker<widgets::TimePicker, QTime> {
public:
    void pickTime(const Request& request, QObject* context, Picked picked) override {
        receive(request, context, std::move(picked));
    }
};

} // namespace testsupport
