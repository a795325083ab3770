#pragma once

#include "core/controllers/sale_session.h"

#include <QString>

#include <optional>

// How a step of the counter names its company and cashier when its outcome is told away from the
// page it was asked on, where another operator may be working in another company.

// The company's name, or its id when the session holds no name.
QString companyOf(const SaleSession& askedIn);
// "caixa nº 7", or "caixa" when the step does not know which.
QString cashierName(std::optional<qint64> cashierId);
