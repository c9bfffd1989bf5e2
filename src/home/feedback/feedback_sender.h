#pragma once

#include "core/net/api_client.h"
#include "core/device/device_id_source.h"
#include "core/net/backend_config.h"
#include "core/qml/qml_singleton.h"
#include "core/result.h"

#include <QByteArray>
#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QHttpMultiPart;
class QHttpPart;

/** @brief What the feedback form sends; texts as typed, trimmed when sent. */
struct FeedbackMessage
{
    QString name;
    QString email;
    QString message;
    /** @brief The picked image's bytes as they are; none without a screenshot. */
    std::optional<QByteArray> screenshot;
};

/** @brief The form's message check: an error text, or none when something is left after trimming. */
std::optional<QString> validateMessage(const QString &message);
/** @brief "screenshot_" + the device id + ".png", with only letters, digits, "-" and "_" kept from the id. */
QString screenshotFileName(const QString &deviceId);
/** @brief The multipart body of the upload, in the order the backend reads it. */
QHttpMultiPart *feedbackBody(const FeedbackMessage &feedback, const QString &deviceId);
/** @brief The size in MB with two decimals. */
QString screenshotSizeText(qint64 bytes);

/**
 * @brief Sends the feedback form to the backend service as one multipart POST, with the device id,
 * and reads picked screenshots. The backend gives no time limit; an upload that has not finished
 * after uploadTimeout fails. UI thread only.
 */
class FeedbackSender : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 maxScreenshotBytes = 5242880;
    static constexpr std::chrono::milliseconds uploadTimeout{60000};

    struct Services
    {
        BackendConfig backend;
        /** @brief Must outlive the sender. */
        DeviceIdSource &deviceId;
        /** @brief Waits the given time; tests drive it. */
        std::function<QCoro::Task<>(std::chrono::milliseconds)> sleep;
    };

    explicit FeedbackSender(Services services, QObject *parent = nullptr);

    /** @brief Fails with what went wrong, for the log; the form shows its own text. */
    QCoro::Task<Result<void>> send(FeedbackMessage feedback);

    /** @brief The form's send: resolves to "" when sent, else the error's text. */
    Q_INVOKABLE QCoro::QmlTask sendFeedback(const QString &name, const QString &email, const QString &message,
                                            const QByteArray &screenshot, bool hasScreenshot);
    /** @brief The picked file: {"bytes": its content} when at most 5 MiB, {"tooLarge": true}, or {"error": text}. */
    Q_INVOKABLE QVariantMap readScreenshot(const QUrl &file) const;
    Q_INVOKABLE static QString validate(const QString &message) { return validateMessage(message).value_or(QString()); }
    Q_INVOKABLE static QString sizeText(qint64 bytes) { return screenshotSizeText(bytes); }

private:
    Services m_services;
    /** @brief Its certificate rule and redirect rule; it adds no header of its own. */
    ApiClient m_client;
};

ZELTO_QML_SINGLETON(FeedbackSender)
