#pragma once

#include "core/controllers/schedule_professional.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace appointments {

// The calendar's left panel: the title "Filtrar Profissionais" and "Atualizar", the filter list
// (each professional's picture and name, the highlighted one in grey) and the status legend.
class SchedulePanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SchedulePanel)

public:
    static constexpr int kAvatarSize = 32;

    // Makes the picture of a row from the professional's picture address ("" for the default).
    using Picture = std::function<QWidget*(const QString& avatarUrl)>;

    explicit SchedulePanel(Picture picture, QWidget* parent = nullptr);

    // Shows `professionals` with row `highlighted` in grey. Rows are named professionalFilter<i>.
    void show(const QList<ScheduleProfessional>& professionals, std::optional<int> highlighted);

signals:
    void refreshRequested();
    void professionalChosen(int row);

private:
    QWidget* buildLegend();

    Picture m_picture;
    QVBoxLayout* m_rows;
};

} // namespace appointments
