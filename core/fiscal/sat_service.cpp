#include "core/fiscal/sat_service.h"

#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/fiscal_log.h"
#include "core/fiscal/nfc_service.h"
#include "core/fiscal/sat_session_numbers.h"
#include "core/text/bounded_text.h"
#include "core/text/utf8_text.h"
#include "platform/library_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using EnviarDadosVendaFunction = char* (*)(int, const char*, const char*);
using CancelarUltimaVendaFunction = char* (*)(int, const char*, const char*, const char*);
using ConsultarNumeroSessaoFunction = char* (*)(int, const char*, int);
using DispositivoConectadoFunction = bool (*)();

// The device's answer to a look-up of a session it has no record of, under the look-up's own
// session.
const QString kNoSuchSession = QStringLiteral("11003");
// The codes of the look-up itself begin so; the reply kept for a sale or a cancellation never does.
const QString kLookUpCodes = QStringLiteral("11");

// The library spends the first call after losing the device on noticing it, and the next on
// finding it again: such a call sends nothing and answers empty at once. A look-up answered
// that way is asked again; one that stayed empty for a while met a silent device, and asking
// again would only hold the counter up once more.
constexpr int kLookUpAttempts = 3;
constexpr qint64 kAtOnceMs = 2000;

const QStringList kReplyFieldNames = {
    QStringLiteral("numeroSessao"),     QStringLiteral("EEEEE"),        QStringLiteral("CCCC"),
    QStringLiteral("mensagem"),         QStringLiteral("cod"),          QStringLiteral("mensagemSEFAZ"),
    QStringLiteral("arquivoCFeBase64"), QStringLiteral("timeStamp"),    QStringLiteral("chaveConsulta"),
    QStringLiteral("valorTotalCFe"),    QStringLiteral("CPFCNPJValue"), QStringLiteral("assinaturaQRCODE"),
};
// The fields an operator may be shown: the codes and the messages. The others (the document, its
// key, its signature) are read by the program, whole.
const QStringList kShownReplyFields = {
    QStringLiteral("EEEEE"), QStringLiteral("CCCC"),          QStringLiteral("mensagem"),
    QStringLiteral("cod"),   QStringLiteral("mensagemSEFAZ"),
};

bool isPlainModelName(const QString& model) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(model).hasMatch();
}

// A NUL-terminated UTF-8 copy from the C allocator, alive for one call into the library.
class CText final {
public:
    explicit CText(const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        m_data = static_cast<char*>(std::malloc(static_cast<std::size_t>(utf8.size()) + 1));
        if (!m_data)
            throw std::bad_alloc();
        std::memcpy(m_data, utf8.constData(), static_cast<std::size_t>(utf8.size()) + 1);
    }
    ~CText() { std::free(m_data); }
    CText(const CText&) = delete;
    CText& operator=(const CText&) = delete;
    const char* get() const { return m_data; }

private:
    char* m_data;
};

// Adds "xml", the decoded document, to a reply that carries one that can be decoded.
SatReply withDocument(SatReply reply) {
    const QString document = reply.value(QStringLiteral("arquivoCFeBase64"));
    if (document.size() <= 10)
        return reply;
    if (const std::optional<QString> xml = NfcService::decodeDocument(document))
        reply.insert(QStringLiteral("xml"), *xml);
    return reply;
}

// The device answers a look-up with the reply it kept for the session asked about (that
// session's number first), or with an answer of the look-up's own session. A line of any other
// session answers neither: a record of no such session there may be about another look-up. Nor
// does the look-up's own code under the asked number: it is no reply kept for that session, and
// taking it for a refusal would let the sale go to the device a second time.
SatLookup lookupOf(const QString& line, int own, int asked) {
    SatLookup lookup;
    const QStringList fields = line.split(QLatin1Char('|'));
    bool numeric = false;
    const int answered = fields.first().toInt(&numeric);
    if (fields.size() < 3 || !numeric)
        return lookup;
    if (answered == asked && !fields[1].startsWith(kLookUpCodes)) {
        lookup.outcome = SatLookup::Outcome::Reply;
        lookup.reply = withDocument(SatService::replyFields(line));
    } else if (answered == own && fields[1] == kNoSuchSession) {
        lookup.outcome = SatLookup::Outcome::NoSession;
        lookup.code = fields[1];
        lookup.message = boundedText(fields[2]);
    }
    return lookup;
}

} // namespace

SatService::SatService(const QString& satModel, Company company, platform::LibraryLoader& loader)
    : m_sessionNumber(SatSessionNumbers::shared().next()), m_company(std::move(company)),
      m_libraryPath(libraryPathFor(satModel, m_company)) {
    const QString notFound =
        QStringLiteral("O arquivo ") + m_libraryPath + QStringLiteral(" não foi encontrado");
    if (!isPlainModelName(satModel) || m_libraryPath.isEmpty())
        throw FiscalError(notFound);
    std::string reason;
    m_library = loader.load(QDir::toNativeSeparators(m_libraryPath).toStdString(), reason);
    if (!m_library) {
        qCWarning(lcFiscal).noquote() << "SAT library not loaded:" << QString::fromStdString(reason);
        throw FiscalError(notFound);
    }
}

SatService::~SatService() = default;

QString SatService::libraryPathFor(const QString& satModel, const Company& company) {
    // Code loaded into the point of sale comes from its own installation, the program's folder,
    // which only whoever installed it can change; the working folder could be anyone's.
    const QString installation = QCoreApplication::applicationDirPath();
    if (installation.isEmpty())
        return {};
    // The production environment keeps its libraries among the application's assets.
    const QString folder = company.env_id == 1 ? QStringLiteral("data/assets/dlls") : QStringLiteral("dlls");
    const QString file =
        QStringLiteral("SAT_") + satModel + QLatin1String(platform::LibraryLoader::fileSuffix());
    return QDir::toNativeSeparators(QDir(installation).absoluteFilePath(folder + QLatin1Char('/') + file));
}

bool SatService::isEmpty(const SatReply& reply) {
    return std::all_of(reply.cbegin(), reply.cend(), [](const QString& field) { return field.isEmpty(); });
}

bool SatService::isRefusal(const SatReply& reply, const QString& doneCode, int shortestDocument) {
    const QString code = reply.value(QStringLiteral("EEEEE"));
    return !code.isEmpty() && code != doneCode &&
           reply.value(QStringLiteral("arquivoCFeBase64")).size() <= shortestDocument;
}

std::optional<NfcService::CfeInfo> SatService::cfeOf(const SatReply& reply) {
    if (reply.value(QStringLiteral("arquivoCFeBase64")).size() <= kShortestCfe ||
        !reply.contains(QStringLiteral("xml")))
        return std::nullopt;
    return NfcService::readCfe(reply.value(QStringLiteral("xml")));
}

std::optional<QString> SatService::cancellationOf(const SatReply& reply) {
    const QString xml = reply.value(QStringLiteral("xml"));
    return NfcService::isCancellation(xml) ? std::optional<QString>(xml) : std::nullopt;
}

std::optional<QString> SatService::documentOf(const SatReply& reply) {
    if (const std::optional<NfcService::CfeInfo> cfe = cfeOf(reply))
        return cfe->xml;
    return cancellationOf(reply);
}

SatReply SatService::replyFields(const QString& line) {
    const QStringList fields = line.split(QLatin1Char('|'));
    SatReply reply;
    for (int i = 0; i < fields.size() && i < kReplyFieldNames.size(); ++i) {
        const QString& name = kReplyFieldNames[i];
        reply.insert(name, kShownReplyFields.contains(name) ? boundedText(fields[i]) : fields[i]);
    }
    return reply;
}

int SatService::newSession() {
    m_sessionNumber = SatSessionNumbers::shared().next();
    return m_sessionNumber;
}

template <typename Function> Function SatService::function(const char* name) const {
    void* address = m_library->symbol(name);
    if (!address)
        throw FiscalError(QStringLiteral("A biblioteca do SAT não tem a função ") + QLatin1String(name));
    return reinterpret_cast<Function>(address);
}

QString SatService::takeResult(char* result, ReleaseFunction release) const {
    if (!result) {
        qCWarning(lcFiscal) << "The SAT library answered null";
        return {};
    }
    const QByteArray bytes(result);
    release(result);
    const std::optional<QString> text = strictUtf8(bytes);
    if (!text)
        qCWarning(lcFiscal) << "The SAT library answered bytes that are not UTF-8";
    return text.value_or(QString());
}

SatReply SatService::enviarDados(const QString& activationCode, const QString& saleXml) {
    const auto send = function<EnviarDadosVendaFunction>("EnviarDadosVenda");
    const auto release = function<ReleaseFunction>("DesalocarString");
    requireLookUp();
    const CText code(activationCode);
    const CText xml(saleXml);
    return withDocument(replyFields(takeResult(send(m_sessionNumber, code.get(), xml.get()), release)));
}

SatReply SatService::CancelarUltimaVenda(const QString& accessKey, const QString& cancelXml) {
    const auto cancel = function<CancelarUltimaVendaFunction>("CancelarUltimaVenda");
    const auto release = function<ReleaseFunction>("DesalocarString");
    requireLookUp();
    const CText code(m_company.sat_activation_code.value_or(QString()));
    const CText key(QStringLiteral("CFe") + accessKey);
    const CText xml(cancelXml);
    const QString line = takeResult(cancel(m_sessionNumber, code.get(), key.get(), xml.get()), release);
    qCDebug(lcFiscal).noquote() << "SAT cancellation reply:" << shortenedText(line);
    return withDocument(replyFields(line));
}

bool SatService::dispositivoConectado() {
    return function<DispositivoConectadoFunction>("DispositivoConectado")();
}

SatLookup SatService::consultarNumeroSessao(int session) {
    const auto lookUp = function<ConsultarNumeroSessaoFunction>("ConsultarNumeroSessao");
    const auto release = function<ReleaseFunction>("DesalocarString");
    const CText code(m_company.sat_activation_code.value_or(QString()));
    QString line;
    int own = 0;
    for (int attempt = 0; attempt < kLookUpAttempts && line.isEmpty(); ++attempt) {
        QElapsedTimer waited;
        waited.start();
        own = SatSessionNumbers::shared().next({session});
        // The sale or cancellation may be done all the same: an unreadable answer settles nothing.
        line = takeResult(lookUp(own, code.get(), session), release);
        if (line.isEmpty() && waited.elapsed() > kAtOnceMs)
            break;
    }
    qCDebug(lcFiscal).noquote() << "SAT session look-up reply:" << shortenedText(line);
    return lookupOf(line, own, session);
}

// A reply that is lost must be asked for afterwards: without the look-up nothing is sent.
void SatService::requireLookUp() const {
    function<ConsultarNumeroSessaoFunction>("ConsultarNumeroSessao");
}
