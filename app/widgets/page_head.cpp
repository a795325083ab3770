#include "app/widgets/page_head.h"

#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace widgets {
namespace {

// Still room for the hint and a name of a few words.
constexpr int kNarrowestSearch = 200;

// A word-wrapped label asks for a narrow, balanced width, so a title of several words would
// take two lines even in a wide row; this one asks for its whole line and wraps only when the
// row cannot give it that much.
class PageTitle final : public QLabel {
public:
    explicit PageTitle(const QString& text) : QLabel(text) { setTextFormat(Qt::PlainText); }

    QSize sizeHint() const override {
        ensurePolished();
        const QMargins margins = contentsMargins();
        // Measured as the label measures its lines, so that this width does not wrap it.
        const int textWidth =
            fontMetrics()
                .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::TextWordWrap, text())
                .width();
        const int oneLine = textWidth + margins.left() + margins.right() + 2 * margin();
        const int width = std::max(QLabel::sizeHint().width(), oneLine);
        return {width, heightForWidth(width)};
    }
};

} // namespace

QLabel* pageTitle(const QString& text, const QString& objectName) {
    auto* title = new PageTitle(text);
    title->setObjectName(objectName);
    title->setStyleSheet(
        QStringLiteral("font-size: 30px; font-weight: 700; color: %1;").arg(Theme::primary().name()));
    // In a head row too short for it, a title of several words takes two lines.
    title->setWordWrap(true);
    return title;
}

QLineEdit* searchField(const QString& objectName) {
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(QStringLiteral("Pesquisar"));
    // 500 wide where the head row has the room, narrower where it has not.
    field->setFixedHeight(45);
    field->setMinimumWidth(kNarrowestSearch);
    field->setMaximumWidth(500);
    // It takes the row's spare room before the gap beside the title does.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHorizontalStretch(100);
    field->setSizePolicy(policy);
    field->addAction(vectorIcon(IconName::Search, QColor(0x55, 0x55, 0x55)), QLineEdit::LeadingPosition);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #B0B8C0;"
                                        " border-radius: 4px; padding: 0 8px; font-size: 16px; }"
                                        "QLineEdit:focus { border: 2px solid %1; }")
                             .arg(Theme::primary().name()));
    return field;
}

void layOutPage(QWidget* page, QWidget* title, std::initializer_list<QWidget*> tools, QWidget* content) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 16, 24, 8);
    layout->setSpacing(16);
    if (title) {
        auto* head = new QHBoxLayout;
        head->setSpacing(20);
        head->addWidget(title);
        head->addStretch();
        for (QWidget* tool : tools)
            head->addWidget(tool);
        layout->addLayout(head);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);
}

} // namespace widgets
