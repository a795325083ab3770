/*
 * Builds the customer detail dialog and fills it from the customer's JSON. The constructor lays
 * out the data column, the visits table and a scroll area, calls refresh() to show the empty
 * object, then fetches the customer. Each answer stores the JSON or the failure text and calls
 * refresh() again. refresh() writes every label by object name and rebuilds the table rows from
 * the "sales" array. The table's retry reruns the same fetch, and a visit's button fetches that
 * sale and opens its detail.
 */
#include "app/views/customer/customer_info.h"

#include "app/navigator.h"
#include "app/views/history/sales_info.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"
#include "core/backend/api_service.h"
#include "core/records/backend_date_time.h"
#include "core/records/sale.h"
#include "core/text/money_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace customer {
namespace {

using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

constexpr int kWidth = 980;
constexpr int kCardMargin = 28;
constexpr int kScrollBarWidth = 16;
const QString kNoContact = QStringLiteral(" - ");
const QString kNoAddress = QStringLiteral("-");

// A text or a number of the customer's map as text; "" for anything else.
QString textOf(const Json& value) {
    // A number is dumped as JSON text, so 12 gives "12" and 12.5 gives "12.5"; booleans, null,
    // objects and arrays give an empty text.
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number())
        return QString::fromStdString(value.dump());
    return {};
}

QString member(const Json& map, const char* key) {
    // A map that is not an object and an absent key both give an empty text, so a missing nested
    // object such as "city" just yields "".
    return map.is_object() && map.contains(key) ? textOf(map[key]) : QString();
}

// The `key` of the first element of the list `list`, or " - " when there is none.
QString firstOf(const Json& map, const char* list, const char* key) {
    // value() with a default avoids indexing a missing key; anything but a non-empty array, or an
    // empty first value, falls back to " - ".
    const Json values = map.is_object() ? map.value(list, Json()) : Json();
    const QString first = values.is_array() && !values.empty() ? member(values[0], key) : QString();
    return first.isEmpty() ? kNoContact : first;
}

// "dd/MM/yyyy" of a date or date-time text as it is written; the text itself when it is neither.
QString dayText(const QString& text) {
    const std::string raw = text.toStdString();
    // parseIsoDateTime is tried only when parseLocalPatternDateTime fails; if neither parses, the
    // raw text is shown.
    std::optional<QDateTime> read = parseLocalPatternDateTime(raw);
    if (!read)
        read = parseIsoDateTime(raw);
    return read ? read->toString(QStringLiteral("dd/MM/yyyy")) : text;
}

QString addressOf(const Json& customer) {
    const QStringList parts{member(customer, "address"), member(customer, "address_number"),
                            member(customer.value("city", Json()), "name"),
                            member(customer.value("state", Json()), "full_name")};
    // An empty part, such as a missing state, shows "-" instead of a partial address; e.g. "Rua
    // A", "12", "Recife", "Pernambuco" gives "Rua A, 12 - Recife - Pernambuco".
    for (const QString& part : parts)
        if (part.isEmpty())
            return kNoAddress;
    return parts[0] + QStringLiteral(", ") + parts[1] + QStringLiteral(" - ") + parts[2] +
           QStringLiteral(" - ") + parts[3];
}

QLabel* fieldValue(const QString& name) {
    auto* value = widgets::plainLabel();
    value->setObjectName(name);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setStyleSheet(QStringLiteral("font-size: 15px;"));
    return value;
}

} // namespace

// The visits table has four columns: the date, the salesman, which alone stretches, the total, and
// an untitled column for the view button.
CustomerInfo::CustomerInfo(qint64 customerId, QWidget* parent)
    : DialogCard(parent), m_customerId(customerId), m_data(buildData()),
      m_visits(new PaginatedTable(QStringLiteral("visitsTable"),
                                  {{QStringLiteral("Data")},
                                   {QStringLiteral("Profissional"), Qt::AlignLeft | Qt::AlignVCenter,
                                    PaginatedTable::Sizing::Stretch},
                                   {QStringLiteral("Valor")},
                                   {QString()}})),
      m_scroll(new QScrollArea) {
    setObjectName(QStringLiteral("customerInfo"));
    setFixedWidth(kWidth);
    m_visits->setRowsPerPage(0);

    auto* heading = widgets::plainLabel(QStringLiteral("ÚLTIMOS ATENDIMENTOS NA UNIDADE"));
    heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
    auto* visits = new QWidget;
    auto* visitsColumn = new QVBoxLayout(visits);
    visitsColumn->setContentsMargins(0, 0, 0, 0);
    visitsColumn->addWidget(heading);
    visitsColumn->addWidget(m_visits);
    visitsColumn->addStretch();

    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 8, 0);
    columns->setSpacing(24);
    columns->addWidget(m_data, 2, Qt::AlignTop);
    columns->addWidget(visits, 3);
    QPalette white = content->palette();
    white.setColor(QPalette::Window, Qt::white);
    content->setPalette(white);
    // Without autoFillBackground the white Window colour would not be painted behind the scroll
    // content.
    content->setAutoFillBackground(true);
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // With no horizontal bar the content is laid out at the viewport's width, which refresh()
    // relies on when it measures the height.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setMaximumHeight(kContentHeight);

    QPushButton* close = textButton(QStringLiteral("FECHAR"), QStringLiteral("closeCustomerInfo"));
    connect(close, &QPushButton::clicked, this, &CustomerInfo::closeRequested);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    QLabel* title = widgets::dialogTitle(QStringLiteral("Detalhes do Cliente"));
    title->setObjectName(QStringLiteral("customerInfoTitle"));
    cardLayout()->addWidget(title);
    cardLayout()->addWidget(m_scroll);
    cardLayout()->addLayout(buttons);
    connect(m_visits, &widgets::PaginatedTable::retryRequested, this, &CustomerInfo::fetchCustomerDetails);
    // Showing the empty customer before the fetch fills the labels and sizes the scroll area from
    // the start.
    refresh();
    fetchCustomerDetails();
}

QWidget* CustomerInfo::buildData() {
    auto* data = new QWidget;
    auto* column = new QVBoxLayout(data);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const std::pair<const char*, const char*> rows[] = {
        {"Nome Completo:", "infoName"},          {"CPF:", "infoCpf"},       {"E-mail", "infoEmail"},
        {"Data de Nascimento", "infoBirthdate"}, {"Telefone", "infoPhone"}, {"Endereço", "infoAddress"}};
    for (const auto& [label, name] : rows) {
        auto* caption = widgets::plainLabel(QString::fromUtf8(label));
        caption->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
        column->addWidget(caption);
        column->addWidget(fieldValue(QString::fromLatin1(name)));
        column->addSpacing(8);
    }
    return data;
}

void CustomerInfo::fetchCustomerDetails() {
    ApiService::getCustomerById(m_customerId).then(this, [this](const ApiResult<Json>& answer) {
        // On a failed answer m_customerDetails keeps its earlier JSON, so refresh() shows the
        // previous customer, or the empty one, with the failure over the visits.
        m_failure = widgets::loadFailureOf(answer, QStringLiteral("o cliente"));
        if (answer.ok())
            m_customerDetails = answer.value();
        refresh();
    });
}

void CustomerInfo::refresh() {
    const Json& customer = m_customerDetails;
    const auto show = [this](const char* name, const QString& text) {
        // findChild finds a label here because buildData() created one for each of these six
        // names.
        m_data->findChild<QLabel*>(QString::fromLatin1(name))->setText(text);
    };
    show("infoName", member(customer, "short_name"));
    show("infoCpf", member(customer, "federal_tax_id"));
    show("infoEmail", firstOf(customer, "emails", "address"));
    const QString birthdate = member(customer, "birthdate");
    // An empty birth date stays empty instead of going through dayText.
    show("infoBirthdate", birthdate.isEmpty() ? QString() : dayText(birthdate));
    show("infoPhone", firstOf(customer, "phones", "number"));
    show("infoAddress", addressOf(customer));

    const Json sales = customer.value("sales", Json::array());
    // A "sales" value that is not an array gives no rows.
    const int count = sales.is_array() ? static_cast<int>(sales.size()) : 0;
    // The lambda holds its own copy of sales, so the rows come from the JSON as it was at this
    // refresh.
    m_visits->setRows(count, [this, sales](int index) {
        const Json& sale = sales[index];
        // A missing or non-integer id becomes 0, and its button then fetches sale 0.
        const qint64 saleId = sale.value("id", Json(0)).is_number_integer() ? sale["id"].get<qint64>() : 0;
        bool isNumber = false;
        // The total may come as a number or as numeric text; anything that does not parse shows as
        // zero.
        const double total = member(sale, "total").toDouble(&isNumber);
        TableRow row;
        row.cells.push_back(TableCell::plain(QLatin1Char(' ') + dayText(member(sale, "created_at"))));
        row.cells.push_back(TableCell::plain(member(sale.value("salesman", Json()), "name")));
        row.cells.push_back(TableCell::plain(moneyText(isNumber ? total : 0)));
        row.cells.push_back(TableCell::withButtons(
            {{QStringLiteral("viewVisit%1").arg(saleId),
              widgets::vectorIcon(widgets::IconName::Search, widgets::Theme::primary()),
              QStringLiteral("Ver venda"), [this, saleId] { viewSale(saleId); }}}));
        return row;
    });
    // The visits' table says why the customer could not be had, with its retry.
    if (!m_failure.isEmpty())
        m_visits->setFailure(m_failure);
    // As high as what it shows at the card's width (wrapped lines included), up to its limit;
    // beyond it scrolls.
    QWidget* content = m_scroll->widget();
    // 980 - 2 * 28 - 16 leaves 908 pixels for the content beside the vertical scroll bar.
    const int height = content->heightForWidth(kWidth - 2 * kCardMargin - kScrollBarWidth);
    // heightForWidth is -1 when the layout has no height-for-width, and the size hint is used
    // then; either way the height is capped at 500, so content 720 high gets a 500-high area that
    // scrolls.
    m_scroll->setMinimumHeight(std::min(kContentHeight, height > 0 ? height : content->sizeHint().height()));
}

void CustomerInfo::viewSale(qint64 saleId) {
    // On success the sale's detail opens; on failure a load notice names "a venda".
    ApiService::saleShow(saleId).then(this, [](const ApiResult<Sale>& answer) {
        if (answer.ok())
            history::SalesInfo::show(answer.value());
        else
            widgets::showLoadFailure(QStringLiteral("a venda"), answer.error());
    });
}

void CustomerInfo::show(qint64 customerId) {
    routes::Navigator::instance().showClosable(new CustomerInfo(customerId), true);
}

} // namespace customer
