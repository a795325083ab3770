/*
 * Defines the fiscal log category, with information messages and above on by default.
 */
#include "core/fiscal/fiscal_log.h"

Q_LOGGING_CATEGORY(lcFiscal, "quorvel.fiscal", QtInfoMsg)
