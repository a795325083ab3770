#include "app/views/shell/pages.h"

#include "app/views/history/sales_show.h"
#include "app/views/shell/forget_password_page.h"
#include "app/views/shell/home_page.h"
#include "app/views/shell/login_page.h"

#include <QLabel>

namespace shell {
namespace {

struct BodyName {
    const char* objectName;
    const char* title;
};

// The home page's bodies by index; screens replace their placeholder as they are built.
constexpr BodyName kBodies[] = {
    {"SalesPage", "Vendas"},
    {"SalesShow", "Histórico de vendas"},
    {"CustomerShow", "Clientes"},
    {"ScheduleScreen", "Agenda"},
    {"Entry", "Lançamentos"},
    {"Cashiers", "Caixas"},
    {"Mymaterials", "Materiais"},
    {"Products", "Produtos"},
    {"Sales", "Vendas por profissional"},
};

QWidget* placeholder(const BodyName& body) {
    auto* label = new QLabel(QString::fromUtf8(body.title));
    label->setObjectName(QString::fromUtf8(body.objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 22px; color: #5A6770;"));
    return label;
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
    if (index == 1)
        return new history::SalesShow;
    const int count = static_cast<int>(std::size(kBodies));
    return placeholder(kBodies[index >= 0 && index < count ? index : 0]);
}

} // namespace shell
