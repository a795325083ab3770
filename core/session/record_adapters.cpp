/*
 * Defines the field tables of the record adapters and hands them to the local store. Each
 * constructor gives RecordAdapter a type id and one builder call per field; the builder fixes the
 * field's index, how the member becomes a stored value and which converter restores it. A record
 * is written as a count byte and then index and value pairs, so the 16-field Company table writes
 * count 16 and indexes 0 to 15. Indexes must be distinct within a table, since reading keys the
 * stored values by index and two fields on one index would both restore from the later value.
 */
#include "core/session/record_adapters.h"

#include "core/store/local_store.h"

// Type ids and indexes are written into the users' box files: never change or reuse one.

CompanyAdapter::CompanyAdapter()
    : RecordAdapter({0,
                     {integer(0, &Company::id), text(1, &Company::name), integer(2, &Company::env_id),
                      text(3, &Company::sat_sign_ac), text(4, &Company::federal_tax_id),
                      text(5, &Company::state_tax_id), text(6, &Company::printer_model),
                      text(7, &Company::state), integer(8, &Company::csc_id), text(9, &Company::csc_token),
                      boolean(10, &Company::nfe_activated), boolean(11, &Company::auto_issue),
                      text(12, &Company::sat_activation_code), text(13, &Company::sat_model),
                      text(14, &Company::primary_color), text(15, &Company::logo_url)}}) {}

// Twelve fields, indexes 0 to 11: id and origin_id restore through integerOrTextOf and available
// through floatingOrTextOf, while amount is kept as text.
ProductAdapter::ProductAdapter()
    : RecordAdapter(
          {1,
           {integerOrText(0, &Product::id), floatingOrText(1, &Product::available), text(2, &Product::name),
            text(3, &Product::amount), integerOrText(4, &Product::origin_id), text(5, &Product::photos),
            text(6, &Product::ncm_id), text(7, &Product::cfop), text(8, &Product::unit_id),
            text(9, &Product::csosn_id), text(10, &Product::pis_id), text(11, &Product::cofins_id)}}) {}

// Professional records are also what the session keeps as a list under
// StorageService::kProfessionals, so this table governs that key too; its id uses the integer
// builder, as Company's does.
ProfessionalAdapter::ProfessionalAdapter()
    : RecordAdapter({2,
                     {integer(0, &Professional::id), text(1, &Professional::name),
                      text(2, &Professional::profile), text(3, &Professional::avatar_url),
                      text(4, &Professional::email), text(5, &Professional::username)}}) {}

// available and minimum_quantity are integers here, both built with integerOrText like the id.
MymaterialAdapter::MymaterialAdapter()
    : RecordAdapter(
          {3,
           {integerOrText(0, &Mymaterial::id), text(1, &Mymaterial::name),
            integerOrText(2, &Mymaterial::available), integerOrText(3, &Mymaterial::minimum_quantity)}}) {}

// The two timestamps go through dateTime while every amount field stays text.
CashierAdapter::CashierAdapter()
    : RecordAdapter({5,
                     {integerOrText(0, &Cashier::id), dateTime(1, &Cashier::created_at),
                      text(2, &Cashier::opened_by_name), text(3, &Cashier::start_amount),
                      dateTime(4, &Cashier::updated_at), text(5, &Cashier::closed_by_name),
                      text(6, &Cashier::total_amount), text(7, &Cashier::end_amount)}}) {}

// Smallest table: a Channel is written as count 2, then index 0 with id and index 1 with name.
ChannelAdapter::ChannelAdapter()
    : RecordAdapter({6, {integerOrText(0, &Channel::id), text(1, &Channel::name)}}) {}

// Thirteen fields; a stored Service that lacks index 12 reads back with courtesy_id null, since
// read restores a missing index from a null value.
ServiceAdapter::ServiceAdapter()
    : RecordAdapter(
          {8,
           {integerOrText(0, &Service::id), integerOrText(1, &Service::available), text(2, &Service::name),
            text(3, &Service::amount), text(4, &Service::origin_id), text(5, &Service::photo_url),
            text(6, &Service::ncm), text(7, &Service::cfop), text(8, &Service::measurement_id),
            text(9, &Service::csosn_id), text(10, &Service::pis_id), text(11, &Service::cofins_id),
            integerOrText(12, &Service::courtesy_id)}}) {}

// id and name are members of Payment's base record, which field() accepts as members of Payment.
PaymentAdapter::PaymentAdapter()
    : RecordAdapter({9, {integerOrText(0, &Payment::id), text(1, &Payment::name)}}) {}

// Three fields, written as count 3 and indexes 0 to 2.
CreditAdapter::CreditAdapter()
    : RecordAdapter(
          {10, {integerOrText(0, &Credit::id), text(1, &Credit::name), text(2, &Credit::image_url)}}) {}

// Holds a subset of what CashierAdapter stores but under its own type id, so a stored value
// restores as whichever type it was written as.
CheckCashierAdapter::CheckCashierAdapter()
    : RecordAdapter({11,
                     {integerOrText(0, &CheckCashier::id), dateTime(1, &CheckCashier::created_at),
                      text(2, &CheckCashier::start_amount)}}) {}

// payments is a list of JSON maps kept through mapList at index 8; the cash amounts are text.
PositionCashierAdapter::PositionCashierAdapter()
    : RecordAdapter({12,
                     {integerOrText(0, &PositionCashier::id), text(1, &PositionCashier::opened_by),
                      text(2, &PositionCashier::start_amount), text(3, &PositionCashier::outgoing),
                      text(4, &PositionCashier::pickup), text(5, &PositionCashier::complement),
                      text(6, &PositionCashier::total), text(7, &PositionCashier::end_amount),
                      mapList(8, &PositionCashier::payments)}}) {}

// Has no id field: index 0 is debits, and cashier and payments are both map lists.
ShowcashierAdapter::ShowcashierAdapter()
    : RecordAdapter(
          {13,
           {text(0, &ShowCashier::debits), text(1, &ShowCashier::complements), text(2, &ShowCashier::pickups),
            mapList(3, &ShowCashier::cashier), mapList(4, &ShowCashier::payments)}}) {}

// isSale and can_delete are the booleans built with booleanOrText; created_at is the only
// dateTime.
EntriesCashierAdapter::EntriesCashierAdapter()
    : RecordAdapter(
          {14,
           {integerOrText(0, &EntriesCashier::id), integerOrText(1, &EntriesCashier::sale_id),
            text(2, &EntriesCashier::amount), text(3, &EntriesCashier::category),
            text(4, &EntriesCashier::payment_method), text(5, &EntriesCashier::charged),
            text(6, &EntriesCashier::description), text(7, &EntriesCashier::operation),
            booleanOrText(8, &EntriesCashier::isSale), booleanOrText(9, &EntriesCashier::can_delete),
            dateTime(10, &EntriesCashier::created_at)}}) {}

// Eighteen fields, indexes 0 to 17; amount is the only floating field and the four timestamps are
// dateTime.
EntriesAdapter::EntriesAdapter()
    : RecordAdapter({15,
                     {integerOrText(0, &Entries::id), integerOrText(1, &Entries::unit_id),
                      integerOrText(2, &Entries::category_id), integerOrText(3, &Entries::created_by_id),
                      integerOrText(4, &Entries::cashier_id), integerOrText(5, &Entries::payment_metod_id),
                      integerOrText(6, &Entries::relatable_id), floating(7, &Entries::amount),
                      text(8, &Entries::description), text(9, &Entries::status),
                      text(10, &Entries::relatable_type), text(11, &Entries::operation),
                      text(12, &Entries::payment_method_name), text(13, &Entries::created_by_name),
                      dateTime(14, &Entries::created_at), dateTime(15, &Entries::updated_at),
                      dateTime(16, &Entries::due_date), dateTime(17, &Entries::deleted_at)}}) {}

// recordList deduces the element type from sale_payments, so index 4 is restored by recordListOf
// of that element type.
SaleAdapter::SaleAdapter()
    : RecordAdapter(
          {19,
           {integerOrText(0, &Sale::id), text(1, &Sale::customer_short_name), dateTime(2, &Sale::created_at),
            floating(3, &Sale::total), recordList(4, &Sale::sale_payments), floating(5, &Sale::discount),
            text(6, &Sale::professional_name)}}) {}

// service_id is the one id built with integer rather than integerOrText; started_at, ended_at and
// deleted_at are text while created_at is dateTime.
AppoitmentAdapter::AppoitmentAdapter()
    : RecordAdapter(
          {22,
           {integerOrText(0, &AppoitmentModel::id), integerOrText(1, &AppoitmentModel::customer_id),
            text(2, &AppoitmentModel::customer_name), text(3, &AppoitmentModel::customer_federal_tax_id),
            text(4, &AppoitmentModel::customer_email), text(5, &AppoitmentModel::customer_phone),
            integerOrText(6, &AppoitmentModel::professional_id), integer(7, &AppoitmentModel::service_id),
            text(8, &AppoitmentModel::note), text(9, &AppoitmentModel::status),
            text(10, &AppoitmentModel::started_at), text(11, &AppoitmentModel::ended_at),
            text(12, &AppoitmentModel::deleted_at), integerOrText(13, &AppoitmentModel::created_by_id),
            integerOrText(14, &AppoitmentModel::updated_by_id), dateTime(15, &AppoitmentModel::created_at),
            text(16, &AppoitmentModel::user_name), text(17, &AppoitmentModel::changes_to_text)}}) {}

// No id field; payments is built with list rather than mapList.
SalesAdapter::SalesAdapter()
    : RecordAdapter({25,
                     {text(0, &SalePerProfessional::professional_name),
                      integerOrText(1, &SalePerProfessional::sales_count),
                      floating(2, &SalePerProfessional::services_total),
                      floating(3, &SalePerProfessional::products_total),
                      floating(4, &SalePerProfessional::products_services_total),
                      list(5, &SalePerProfessional::payments)}}) {}

// total uses the integer builder; the three other members are JSON lists.
ItemsAdapter::ItemsAdapter()
    : RecordAdapter(
          {26,
           {integer(0, &ItemPerProfessional::total), list(1, &ItemPerProfessional::professionals),
            list(2, &ItemPerProfessional::items), list(3, &ItemPerProfessional::professionals_total)}}) {}

// Each make_unique is moved into the store, which then owns the adapter; the order differs from
// type id order.
void registerRecordAdapters(store::LocalStore& store) {
    // CompanyAdapter goes first, and openSessionStore tests for its type id to decide whether this
    // function has run.
    store.registerAdapter(std::make_unique<CompanyAdapter>());
    store.registerAdapter(std::make_unique<ProductAdapter>());
    store.registerAdapter(std::make_unique<ServiceAdapter>());
    store.registerAdapter(std::make_unique<MymaterialAdapter>());
    store.registerAdapter(std::make_unique<CashierAdapter>());
    store.registerAdapter(std::make_unique<PaymentAdapter>());
    store.registerAdapter(std::make_unique<ChannelAdapter>());
    store.registerAdapter(std::make_unique<ItemsAdapter>());
    store.registerAdapter(std::make_unique<SalesAdapter>());
    store.registerAdapter(std::make_unique<ProfessionalAdapter>());
    store.registerAdapter(std::make_unique<CreditAdapter>());
    store.registerAdapter(std::make_unique<CheckCashierAdapter>());
    store.registerAdapter(std::make_unique<PositionCashierAdapter>());
    store.registerAdapter(std::make_unique<SaleAdapter>());
    store.registerAdapter(std::make_unique<ShowcashierAdapter>());
    store.registerAdapter(std::make_unique<EntriesAdapter>());
    store.registerAdapter(std::make_unique<EntriesCashierAdapter>());
    store.registerAdapter(std::make_unique<AppoitmentAdapter>());
}
