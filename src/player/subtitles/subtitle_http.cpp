/*
 * Translates between the subtitle types and those of ApiClient. send picks the redirect rule from
 * the request's headers, waits for the client and copies either the error or the response into one
 * SubtitleAnswer. Decoding is left to text, which the caller runs only when it needs characters
 * and not raw bytes.
 */
#include "player/subtitles/subtitle_http.h"

#include "core/net/api_client.h"

#include <QRegularExpression>
#include <QStringDecoder>

QString SubtitleAnswer::text(bool json) const
{
    static const QRegularExpression charsetPattern(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    // From "text/html; charset=\"windows-1254\"" this captures windows-1254, without the quotes. A
    // name QStringDecoder does not know gives an invalid decoder, and the fallbacks below apply.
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

namespace {
bool carriesKey(const SubtitleRequest &request)
{
    for (const auto &[name, value] : request.headers) {
        // HTTP header names ignore case, so "api-key" has to count as well.
        if (name.compare("Api-Key", Qt::CaseInsensitive) == 0 || name.compare("Authorization", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

SubtitleHttp::SubtitleHttp(ApiClient &client) : m_client(client) {}

QCoro::Task<SubtitleAnswer> SubtitleHttp::send(SubtitleRequest request)
{
    // File hosts move their files around; the key and the token stay with the host they are for.
    const ApiRedirects redirects = carriesKey(request) ? ApiRedirects::sameOrigin : ApiRedirects::anyHost;
    // Named before the wait: GCC 12 destroys a temporary aggregate inside a co_await twice.
    ApiRequest sending{.method = request.method,
                       .url = request.url,
                       .headers = request.headers,
                       .body = request.body,
                       .maxBodyBytes = request.maxBytes,
                       .total = request.timeout,
                       .redirects = redirects};
    Result<ApiResponse> sent = co_await m_client.send(std::move(sending));
    SubtitleAnswer answer;
    // Only a failed transfer fills error and leaves status at 0. An HTTP refusal such as 404
    // arrives as a normal answer with its status and an empty error, so callers have to test both.
    if (!sent) {
        answer.error = sent.error();
        co_return answer;
    }
    ApiResponse response = std::move(sent).value();
    answer.status = response.statusCode;
    answer.body = std::move(response.body);
    answer.contentType = std::move(response.contentType);
    co_return answer;
}
