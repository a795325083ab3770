/*
 * Builds the shell's pages and the home page's bodies as new widgets on each call. Each page
 * builder just constructs its page; homeBody tries, in order, the sales history at index 1, the
 * management screens from managementBody, a titled placeholder for indices inside the placeholder
 * table's range, and the sales page for everything else.
 */
#include "app/views/shell/pages.h"

#include "app/views/appointments/schedule_screen.h"
#include "app/views/cashiers/cashiers.h"
#include "app/views/customer/customer_show.h"
#include "app/views/finances/entry.h"
#include "app/views/history/sales_show.h"
#include "app/views/inventory/products.h"
#include "app/views/materials/mymaterials.h"
#include "app/views/reports/sales.h"
#include "app/views/sales/sales_page.h"
#include "app/views/shell/forget_password_page.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/login_page.h"
#include "app/widgets/plain_text.h"

#include <QLabel>

namespace shell {
namespace {

struct BodyName {
    const char* objectName;
    const char* title;
};

// The home page's bodies from index 2 on; screens replace their placeholder as they are built.
constexpr int kFirstPlaceholder = 2;
constexpr BodyName kPlaceholderBodies[] = {
    {"CustomerShow", "Clientes"},
    {"ScheduleScreen", "Agenda"},
};

// A centred grey label standing in for a screen. Its text is the table's title and its object name
// the table's objectName.
QWidget* placeholder(const BodyName& body) {
    auto* label = widgets::plainLabel(QString::fromUtf8(body.title));
    label->setObjectName(QString::fromUtf8(body.objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 22px; color: #5A6770;"));
    return label;
}

// The management bodies: the customers, the appointment calendar, finance entries, cashiers, supplies,
// product stock and the report of sales per professional.
QWidget* managementBody(int index) {
    // Returns nullptr for any index without a management screen, which homeBody takes as the
    // signal to try its next case.
    switch (index) {
    case 2:
        return new customer::CustomerShow;
    case 3:
        return new appointments::ScheduleScreen;
    case 4:
        return new finances::Entry;
    case 5:
        return new cashiers::Cashiers;
    case 6:
        return new materials::Mymaterials;
    case 7:
        return new inventory::Products;
    case 8:
        return new reports::Sales;
    default:
        return nullptr;
    }
}

} // namespace

QWidget* Pages::login() {
    return new LoginPage;
}

QWidget* Pages::forgetPassword() {
    return new ForgetPasswordPage;
}

QWidget* Pages::home(int bodyIndex) {
    return new HomePage(bodyIndex);
}

QWidget* Pages::homeBody(int index) {
    // With the table's two entries, the placeholder range is indices 2 and 3, that is from
    // kFirstPlaceholder up to but not including 4.
    const int placeholders = static_cast<int>(std::size(kPlaceholderBodies));
    if (index == 1)
        return new history::SalesShow;
    if (QWidget* body = managementBody(index))
        return body;
    // Anything outside that range gets the sales page. For example, 0, a negative index and 9 all
    // get SalesPage.
    if (index < kFirstPlaceholder || index >= kFirstPlaceholder + placeholders)
        return new sales::SalesPage;
    // Index 3 reads kPlaceholderBodies[3 - 2], the second entry.
    return placeholder(kPlaceholderBodies[index - kFirstPlaceholder]);
}

} // namespace shell
