/*
 * Captures the current navigation place, the stored API session and the session's company. The
 * request session lasts only while navigation is installed and its session is still the one
 * captured here.
 */
#include "core/controllers/sale_session.h"

#include "core/controllers/sales_controller.h"

using routes::Navigation;

SaleSession SaleSession::current() {
    const Navigation::Place place = Navigation::instance().place();
    ApiSession api = ApiSession::stored();
    api.lasting = [session = place.session] {
        return Navigation::isInstalled() && Navigation::instance().session() == session;
    };
    return {place, std::move(api), SalesController::sessionCompany().value_or(Company{})};
}

bool SaleSession::onItsPage() const {
    return Navigation::instance().place() == place;
}
