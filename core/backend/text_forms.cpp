#include "core/backend/text_forms.h"

namespace api {

QString amountText(double value) {
    // The JSON writer already prints the shortest round-trip form and adds ".0" to whole numbers.
    return QString::fromStdString(nlohmann::json(value).dump());
}

QString queryDateTime(const QDateTime& value) {
    QString text = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (value.timeSpec() == Qt::UTC)
        text += QLatin1Char('Z');
    return text;
}

QString bodyDateTime(const QDateTime& value) {
    QString text = queryDateTime(value);
    text[10] = QLatin1Char('T');
    return text;
}

} // namespace api
