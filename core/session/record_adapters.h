#pragma once

#include "core/records/appoitment_model.h"
#include "core/records/cashier.h"
#include "core/records/channel.h"
#include "core/records/check_cashier.h"
#include "core/records/company.h"
#include "core/records/credit.h"
#include "core/records/entries.h"
#include "core/records/entries_cashier.h"
#include "core/records/item_per_professional.h"
#include "core/records/mymaterial.h"
#include "core/records/payment.h"
#include "core/records/position_cashier.h"
#include "core/records/product.h"
#include "core/records/professional.h"
#include "core/records/sale.h"
#include "core/records/sale_per_professional.h"
#include "core/records/service.h"
#include "core/records/show_cashier.h"
#include "core/session/record_adapter.h"

namespace store {
class LocalStore;
}

// The store adapters of the records, each with its fixed type id and field layout (see
// record_adapters.cpp). A record can be kept in the local store only through its adapter.
// Fields a layout leaves out read back null.
struct CompanyAdapter final : adapters::RecordAdapter<Company> {
    CompanyAdapter();
};
struct ProductAdapter final : adapters::RecordAdapter<Product> {
    ProductAdapter();
};
struct ProfessionalAdapter final : adapters::RecordAdapter<Professional> {
    ProfessionalAdapter();
};
struct MymaterialAdapter final : adapters::RecordAdapter<Mymaterial> {
    MymaterialAdapter();
};
struct CashierAdapter final : adapters::RecordAdapter<Cashier> {
    CashierAdapter();
};
struct ChannelAdapter final : adapters::RecordAdapter<Channel> {
    ChannelAdapter();
};
struct ServiceAdapter final : adapters::RecordAdapter<Service> {
    ServiceAdapter();
};
struct PaymentAdapter final : adapters::RecordAdapter<Payment> {
    PaymentAdapter();
};
struct CreditAdapter final : adapters::RecordAdapter<Credit> {
    CreditAdapter();
};
struct CheckCashierAdapter final : adapters::RecordAdapter<CheckCashier> {
    CheckCashierAdapter();
};
struct PositionCashierAdapter final : adapters::RecordAdapter<PositionCashier> {
    PositionCashierAdapter();
};
struct ShowcashierAdapter final : adapters::RecordAdapter<ShowCashier> {
    ShowcashierAdapter();
};
struct EntriesCashierAdapter final : adapters::RecordAdapter<EntriesCashier> {
    EntriesCashierAdapter();
};
struct EntriesAdapter final : adapters::RecordAdapter<Entries> {
    EntriesAdapter();
};
// Writes and reads the same seven fields; a Sale with payments cannot be written, since
// SalePayment has no adapter.
struct SaleAdapter final : adapters::RecordAdapter<Sale> {
    SaleAdapter();
};
struct AppoitmentAdapter final : adapters::RecordAdapter<AppoitmentModel> {
    AppoitmentAdapter();
};
struct SalesAdapter final : adapters::RecordAdapter<SalePerProfessional> {
    SalesAdapter();
};
struct ItemsAdapter final : adapters::RecordAdapter<ItemPerProfessional> {
    ItemsAdapter();
};

// Registers the 18 adapters with `store`, in start-up order; before any box is opened.
void registerRecordAdapters(store::LocalStore& store);
