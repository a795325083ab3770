#pragma once

#include "app/widgets/field_dialog.h"

#include <functional>

namespace sales {

// "Código de Barras": a barcode typed by hand. Confirming an empty field shows "Por favor,
// insira um valor" and keeps the dialog open; any other text, blanks included, goes to the
// callback as typed, once, and the dialog closes. "FECHAR", a click beside it or Escape close
// it without calling back.
class codModal final : public widgets::FieldDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(codModal)

public:
    using OnCode = std::function<void(const QString& code)>;

    explicit codModal(OnCode onCode, QWidget* parent = nullptr);

    // Shows a new dialog over the current page.
    static void show(OnCode onCode);

protected:
    void confirm() override;

private:
    OnCode m_onCode;
};

} // namespace sales
