#pragma once

#include <QByteArray>
#include <QIODevice>

namespace api {

// A request body that can be read once and never rewound. Qt's HTTP client sends a request again
// by itself, on a new connection, when the connection it used closes before the answer; it can
// do that only by rewinding the body. With this body (and Qt told not to buffer it), the request
// goes out once, and a lost answer ends it with QNetworkReply::ContentReSendError instead.
class OneShotBody final : public QIODevice {
    Q_DISABLE_COPY_MOVE(OneShotBody)

public:
    explicit OneShotBody(QByteArray bytes, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

} // namespace api
