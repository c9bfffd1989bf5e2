#include "player/subtitles/subtitle_http.h"

#include "core/log/redaction.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>

QString SubtitleAnswer::text(bool json) const
{
    static const QRegularExpression charsetPattern(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charsetPattern.match(contentType);
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    if (json)
        return QString::fromUtf8(body);
    return QString::fromLatin1(body);
}

SubtitleHttp::SubtitleHttp() : m_network(std::make_unique<QNetworkAccessManager>()) {}

SubtitleHttp::~SubtitleHttp() = default;

QCoro::Task<SubtitleAnswer> SubtitleHttp::send(SubtitleRequest request)
{
    QNetworkRequest networkRequest(request.url);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    networkRequest.setTransferTimeout(int(request.timeout.count()));
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkReply *raw = request.method == "POST" ? m_network->post(networkRequest, request.body)
                                                  : m_network->get(networkRequest);
    std::unique_ptr<QNetworkReply> reply(raw);
    const qint64 maxBytes = request.maxBytes;
    auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw, [raw, maxBytes, tooLarge](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes) {
            *tooLarge = true;
            raw->abort();
        }
    });
    co_await raw;

    SubtitleAnswer answer;
    answer.tooLarge = *tooLarge;
    if (answer.tooLarge) {
        answer.error = QStringLiteral("The answer is larger than %1 bytes").arg(maxBytes);
        co_return answer;
    }
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (answer.status == 0) {
        answer.error = redactText(reply->errorString());
        co_return answer;
    }
    answer.body = reply->readAll();
    if (answer.body.size() > maxBytes) {
        answer = SubtitleAnswer{};
        answer.tooLarge = true;
        answer.error = QStringLiteral("The answer is larger than %1 bytes").arg(maxBytes);
    }
    co_return answer;
}
