/*
 * Builds the "NOVO INSUMO" dialog and checks it when it is confirmed. The constructor lays out the
 * title, the three form fields and a row with cancel and confirm. confirm() checks the name
 * directly and each quantity through wholeNumber, which writes or clears the message under its
 * field. Only when all three pass does it hand the values to the controller, run the callback and
 * ask to be closed.
 */
#include "app/views/materials/new_materials.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/form_text_field.h"
#include "core/controllers/business_controllers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace materials {

NewMaterials::NewMaterials(std::function<void()> onMaterialCreated, QWidget* parent)
    : DialogCard(parent), m_onMaterialCreated(std::move(onMaterialCreated)),
      m_controller(new MaterialsController(this)),
      m_name(new widgets::FormTextField(QStringLiteral("Nome"), QStringLiteral("materialName"))),
      m_available(new widgets::FormTextField(QStringLiteral("Quantidade disponível no Estoque"),
                                             QStringLiteral("materialAvailable"))),
      m_minimum(new widgets::FormTextField(QStringLiteral("Quantidade mínima (Para Alerta)"),
                                           QStringLiteral("materialMinimum"))) {
    setObjectName(QStringLiteral("newMaterialDialog"));
    setFixedWidth(520);
    QPushButton* cancel = textButton(QStringLiteral("CANCELAR"), QStringLiteral("materialCancel"));
    QPushButton* confirmButton = textButton(QStringLiteral("CONFIRMAR"), QStringLiteral("materialConfirm"));
    // Cancel only emits closeRequested: nothing is submitted and the callback is not run.
    connect(cancel, &QPushButton::clicked, this, &NewMaterials::closeRequested);
    connect(confirmButton, &QPushButton::clicked, this, &NewMaterials::confirm);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cancel);
    actions->addWidget(confirmButton);

    cardLayout()->addWidget(widgets::dialogTitle(QStringLiteral("NOVO INSUMO"), 22));
    for (widgets::FormTextField* field : {m_name, m_available, m_minimum})
        cardLayout()->addWidget(field);
    cardLayout()->addLayout(actions);
}

std::optional<qint64> NewMaterials::wholeNumber(widgets::FormTextField* field, const QString& required,
                                                const QString& notWhole) {
    // An empty field gets the "required" message and is never parsed, so it cannot also get the
    // "not whole" message.
    if (field->text().isEmpty()) {
        field->setError(required);
        return std::nullopt;
    }
    bool whole = false;
    // toLongLong accepts a sign, so "-3" passes. "1.5", "12a" or a value beyond the qint64 range
    // leave whole false and get the notWhole message.
    const qint64 value = field->text().toLongLong(&whole);
    // A valid value clears any message left by an earlier attempt.
    field->setError(whole ? QString() : notWhole);
    return whole ? std::optional<qint64>(value) : std::nullopt;
}

void NewMaterials::confirm() {
    // Every field gets its message at once, then any message stops the confirmation.
    const QString name = m_name->text();
    // The name check does not return early, so every field's message is updated on the same click.
    m_name->setError(name.isEmpty() ? QStringLiteral("O nome é obrigatório.") : QString());
    const std::optional<qint64> available =
        wholeNumber(m_available, QStringLiteral("A quantidade disponível é obrigatória."),
                    QStringLiteral("A quantidade disponível deve ser um número inteiro."));
    const std::optional<qint64> minimum =
        wholeNumber(m_minimum, QStringLiteral("A quantidade mínima é obrigatória."),
                    QStringLiteral("A quantidade mínima deve ser um número inteiro."));
    if (name.isEmpty() || !available || !minimum)
        return;
    m_controller->submit(name, *available, *minimum);
    // The callback may be empty; an empty std::function is skipped, because calling it would throw
    // std::bad_function_call.
    if (m_onMaterialCreated)
        m_onMaterialCreated();
    emit closeRequested();
}

} // namespace materials
