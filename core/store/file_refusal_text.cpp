/*
 * Maps a kind of file refusal to a Portuguese message; only Denied names the folder, and Other
 * falls through to the generic text.
 */
#include "core/store/file_refusal_text.h"

QString fileRefusalText(platform::FileFailure::Kind kind, const QString& folder) {
    using Kind = platform::FileFailure::Kind;
    switch (kind) {
    case Kind::DiskFull:
        return QStringLiteral("disco cheio");
    case Kind::ReadOnly:
        return QStringLiteral("o disco não aceita gravação");
    case Kind::Denied:
        return QStringLiteral("sem permissão para gravar na pasta ") + folder;
    case Kind::Other:
        break;
    }
    return QStringLiteral("falha ao gravar no disco");
}
