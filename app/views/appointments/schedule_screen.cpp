/*
 * Ties the calendar screen together: a loader fetches entries and professionals, a picture cache
 * feeds avatars to every view, and a left panel, a tab bar, a header and three stacked views (day,
 * week, month) all show the one state kept in m_state. Each handler changes that state and then
 * calls refresh(), which pushes it to the panel, tabs, title and current view. Loading is
 * asynchronous: results arrive through showLoaded(), failures go to the notice, and its retry
 * repeats the load for the highlighted professional.
 */
#include "app/views/appointments/schedule_screen.h"

#include "app/views/appointments/appointment_details.h"
#include "app/views/appointments/appointment_new.h"
#include "app/views/appointments/calendar_pictures.h"
#include "app/views/appointments/calendar_tile.h"
#include "app/views/appointments/month_view.h"
#include "app/views/appointments/schedule_panel.h"
#include "app/views/appointments/time_grid_view.h"
#include "app/widgets/avatar.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/network_image.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/vector_icon.h"
#include "core/controllers/calendar_loader.h"
#include "core/runtime/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace appointments {
namespace {

// The tab indices match both the order of the tabs in buildCalendar and the order of the views in
// m_views, so one index selects both.
enum Tab { kDay, kWeek, kMonth };

// A panel row's picture: a 32 × 32 network image that starts with the default avatar and is given
// the professional's address.
QWidget* rowPicture(const QString& url) {
    const int size = SchedulePanel::kAvatarSize;
    auto* picture = new widgets::NetworkImage(QSize(size, size), widgets::Avatar::defaultPicture(size));
    picture->setUrl(url);
    return picture;
}

// An empty text gives an icon-only button with a 22-pixel icon. Any text gives a bordered text
// button, and the icon is ignored.
QToolButton* headerButton(const QString& name, const QString& text, widgets::IconName icon) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    if (text.isEmpty()) {
        button->setIcon(widgets::vectorIcon(icon, QColor(0x37, 0x47, 0x4F)));
        button->setIconSize(QSize(22, 22));
    } else {
        button->setText(text);
        button->setStyleSheet(QStringLiteral("QToolButton { font-weight: 600; padding: 4px 10px;"
                                             " border: 1px solid #B0B8C0; border-radius: 4px; }"));
    }
    return button;
}

// Upper-cases only the first letter, since locale month and weekday names may come in lower case.
QString capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

// tilePictures() reads m_pictures, so m_pictures has to be initialized before the three views are
// built. refresh() runs before the first load, so the calendar shows today with no entries while
// it waits.
ScheduleScreen::ScheduleScreen(QWidget* parent)
    : QWidget(parent), m_loader(new CalendarLoader(this)),
      m_pictures(new CalendarPictures(CalendarTile::kAvatarSize, this)),
      m_panel(new SchedulePanel(rowPicture)), m_tabs(new QTabBar), m_title(widgets::plainLabel()),
      m_views(new QStackedWidget), m_dayView(new TimeGridView(TimeGridView::Span::Day, tilePictures())),
      m_weekView(new TimeGridView(TimeGridView::Span::Week, tilePictures())),
      m_monthView(new MonthView(tilePictures())),
      m_failure(new widgets::FailureNotice(QStringLiteral("scheduleFailure"))) {
    setObjectName(QStringLiteral("ScheduleScreen"));
    // The selected date starts at now, and the shown period opens on that day.
    m_state.selectedDate = runtime::Clock::instance().now();
    m_state.shownDay = m_state.selectedDate.date();

    connect(m_loader, &CalendarLoader::loaded, this, &ScheduleScreen::showLoaded);
    connect(m_loader, &CalendarLoader::failed, this, [this](const ApiError& error) {
        // A failed load shows the notice with the loader's error, and the entries shown before
        // stay in place.
        m_failure->showFailure(widgets::loadFailureText(QStringLiteral("a agenda"), error));
    });
    connect(m_failure, &widgets::FailureNotice::retryRequested, this, &ScheduleScreen::retry);
    // An arriving picture repaints only the visible view. The other views redraw when they are
    // next shown.
    connect(m_pictures, &CalendarPictures::arrived, m_views, [this] { m_views->currentWidget()->update(); });
    // "Atualizar" reloads without passing a professional.
    connect(m_panel, &SchedulePanel::refreshRequested, this, [this] { m_loader->load(); });
    connect(m_panel, &SchedulePanel::professionalChosen, this, &ScheduleScreen::chooseProfessional);
    connect(m_dayView->grid(), &TimeGrid::slotTapped, this, &ScheduleScreen::pickSlot);
    connect(m_weekView->grid(), &TimeGrid::slotTapped, this, &ScheduleScreen::pickSlot);
    // A tap on an entry in the day or week grid opens its details directly.
    connect(m_dayView->grid(), &TimeGrid::entryTapped, this, &AppointmentDetails::show);
    connect(m_weekView->grid(), &TimeGrid::entryTapped, this, &AppointmentDetails::show);
    connect(m_monthView->grid(), &MonthGrid::dayTapped, this, &ScheduleScreen::pickDay);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setStyleSheet(QStringLiteral("color: #E3E6EA;"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_panel);
    layout->addWidget(divider);
    layout->addWidget(buildCalendar(), 1);

    refresh();
    m_loader->load();
}

ScheduleScreen::~ScheduleScreen() = default;

TimeGrid::Pictures ScheduleScreen::tilePictures() const {
    // The lambda holds the cache pointer, so every view asks the one shared cache for each tile's
    // picture.
    return [pictures = m_pictures](const QString& url) { return pictures->picture(url); };
}

QWidget* ScheduleScreen::buildCalendar() {
    m_tabs->setObjectName(QStringLiteral("scheduleTabs"));
    m_tabs->setExpanding(true);
    m_tabs->setDrawBase(false);
    for (const char* label : {"Dia", "Semana", "Mês"})
        m_tabs->addTab(QString::fromUtf8(label));
    m_tabs->setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 10px 24px; font-weight: 600; color: #5A6770; border: none;"
                       " border-bottom: 3px solid transparent; background: transparent; }"
                       "QTabBar::tab:selected { color: #00374B; border-bottom: 3px solid #00374B; }"));
    // tabBarClicked is used rather than currentChanged, so a click on the tab that is already open
    // still resets the shown period. It sends -1 for a click outside any tab.
    connect(m_tabs, &QTabBar::tabBarClicked, this, &ScheduleScreen::chooseTab);

    QToolButton* previous =
        headerButton(QStringLiteral("previousPeriod"), {}, widgets::IconName::ChevronLeft);
    QToolButton* today = headerButton(QStringLiteral("todayButton"), QStringLiteral("Hoje"), {});
    QToolButton* next = headerButton(QStringLiteral("nextPeriod"), {}, widgets::IconName::ChevronRight);
    connect(previous, &QToolButton::clicked, this, [this] { movePeriod(-1); });
    connect(next, &QToolButton::clicked, this, [this] { movePeriod(1); });
    // "Hoje" moves the shown period to today but leaves the selected date as it was.
    connect(today, &QToolButton::clicked, this, [this] {
        m_state.shownDay = runtime::Clock::instance().now().date();
        refresh();
    });
    m_title->setObjectName(QStringLiteral("periodTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    // In a narrow window the period takes two lines rather than losing its ends.
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600; color: #263238;"));
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 8, 12, 8);
    header->addWidget(previous);
    header->addWidget(today);
    header->addWidget(next);
    header->addWidget(m_title, 1);
    // Balances the buttons so that the title sits in the middle.
    header->addSpacing(previous->sizeHint().width() + today->sizeHint().width() + next->sizeHint().width());

    m_views->addWidget(m_dayView);
    m_views->addWidget(m_weekView);
    m_views->addWidget(m_monthView);

    auto* calendar = new QWidget;
    auto* column = new QVBoxLayout(calendar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tabs);
    auto* failure = new QHBoxLayout;
    failure->setContentsMargins(12, 8, 12, 0);
    failure->addWidget(m_failure);
    column->addLayout(failure);
    column->addLayout(header);
    column->addWidget(m_views, 1);
    return calendar;
}

// Everything is redrawn from m_state each time. Only the current tab's view receives the entries,
// so a hidden view is updated when its tab is next chosen, which calls refresh again.
void ScheduleScreen::refresh() {
    m_panel->show(m_state.professionals, m_state.highlighted);
    m_tabs->setCurrentIndex(m_state.tab);
    m_views->setCurrentIndex(m_state.tab);
    m_title->setText(periodTitle());
    switch (m_state.tab) {
    case kDay:
        m_dayView->show(m_state.shownDay, m_state.entries);
        break;
    case kWeek:
        m_weekView->show(m_state.shownDay, m_state.entries);
        break;
    default:
        // The month grid shows the month of shownDay, while its agenda shows the selected date's
        // day, which may lie in another month.
        m_monthView->show(m_state.shownDay, m_state.selectedDate.date(), m_state.entries);
    }
}

// Builds the header text for the current tab: the full date for "Dia", month and year for "Mês",
// and for "Semana" a range from the week's first day to six days later.
QString ScheduleScreen::periodTitle() const {
    const QLocale locale;
    const QDate day = m_state.shownDay;
    if (m_state.tab == kDay)
        return capitalised(locale.toString(day, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy")));
    if (m_state.tab == kMonth)
        return capitalised(locale.toString(day, QStringLiteral("MMMM 'de' yyyy")));
    const QDate first = TimeGridView::firstDayOf(TimeGridView::Span::Week, day);
    const QDate last = first.addDays(6);
    // The start day's month is written only when the week spans two months: "3 – 9 de <month> de
    // <year>" within one month, and "28 de <month> – 3 de <month> de <year>" across two.
    const QString from = first.month() == last.month()
                             ? QString::number(first.day())
                             : locale.toString(first, QStringLiteral("d 'de' MMMM"));
    return from + QStringLiteral(" – ") + locale.toString(last, QStringLiteral("d 'de' MMMM 'de' yyyy"));
}

void ScheduleScreen::showLoaded(const std::vector<CalendarEntry>& entries) {
    // A successful load hides any earlier failure and replaces both the entries and the
    // professionals. When the loader has no professional list, the panel is emptied.
    m_failure->hide();
    m_state.entries = entries;
    m_state.professionals = m_loader->professionals().value_or(QList<ScheduleProfessional>());
    refresh();
}

void ScheduleScreen::retry() {
    m_failure->hide();
    // The highlight is used only while its row still exists in the list. Otherwise the retry loads
    // without a professional.
    const bool chosen = m_state.highlighted && *m_state.highlighted < m_state.professionals.size();
    m_loader->load(chosen ? m_state.professionals[*m_state.highlighted].id : std::nullopt);
}

void ScheduleScreen::chooseProfessional(int row) {
    // Rows outside the current list are ignored. The row is highlighted before the load starts, so
    // the panel changes at once and the entries follow when they arrive.
    if (row < 0 || row >= m_state.professionals.size())
        return;
    m_state.highlighted = row;
    refresh();
    m_loader->load(m_state.professionals[row].id);
}

void ScheduleScreen::chooseTab(int tab) {
    if (tab < 0)
        return;
    m_state.tab = tab;
    // Switching tabs brings the shown period back to the selected date, for example after browsing
    // with the arrows.
    m_state.shownDay = m_state.selectedDate.date();
    refresh();
}

// One step is a month in "Mês", a day in "Dia" and seven days in "Semana". addMonths keeps the day
// of the month where the target month has it and otherwise uses that month's last day.
void ScheduleScreen::movePeriod(int direction) {
    if (m_state.tab == kMonth)
        m_state.shownDay = m_state.shownDay.addMonths(direction);
    else
        m_state.shownDay = m_state.shownDay.addDays(direction * (m_state.tab == kDay ? 1 : 7));
    refresh();
}

void ScheduleScreen::pickSlot(const QDateTime& start) {
    // The slot's start becomes the selected date before the new-appointment form opens at it.
    m_state.selectedDate = start;
    refresh();
    AppointmentNew::show(start);
}

void ScheduleScreen::pickDay(const QDate& day) {
    // A day picked in the month grid becomes the selected date at midnight. The shown month does
    // not move, so a dimmed day from a neighbouring month is marked where it stands.
    m_state.selectedDate = AppointmentTime::wallClock(day, QTime(0, 0));
    refresh();
}

} // namespace appointments
