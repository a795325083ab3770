#pragma once

#include "core/backend/latest_request.h"
#include "core/records/mymaterial.h"

#include <QList>
#include <QWidget>

#include <chrono>

class QLineEdit;

namespace materials {

class MymaterialsListView;

// What the supplies page shows.
struct MymaterialsState {
    QList<Mymaterial> allMaterials;      // the latest answer
    QList<Mymaterial> filteredMaterials; // those shown
    QString failure;                     // why the last fetch failed; empty when it did not
};

// The home page's body 6: the company's supplies ("INSUMOS"), fetched when the page is made.
// Every change of the search text shows the supplies whose name holds it, letter case aside.
// "NOVO INSUMO" registers a supply: when its dialog closes, however it closes, the list is
// fetched again at once, and a confirmed supply fetches it once more a second later (when the
// backend has it). "AJUSTE" adjusts a supply's stock; a second after that dialog closed on a
// save, the list comes again. A new list shows whole while the search field keeps its text.
// A fetch that fails says why over the supplies shown last, with a retry.
class Mymaterials final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Mymaterials)

public:
    static constexpr std::chrono::seconds kRefreshDelay{1};

    explicit Mymaterials(QWidget* parent = nullptr);

    const MymaterialsState& state() const { return m_state; }

private:
    void fetchMaterials();
    void filterMaterials(const QString& search);
    void refreshTable();
    void refresh();
    void newMaterial();
    void adjust(qint64 materialId);

    MymaterialsState m_state;
    LatestRequest m_materialsRequest;
    QLineEdit* m_search;
    MymaterialsListView* m_list;
};

} // namespace materials
