#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqml.h>

/**
 * @brief Voice input as the search fields see it. The feature that recognises speech implements
 * it; the fields reach it through `VoiceInputHost` and show their microphone only when one is
 * there. Every event is a signal, so each listener (a search field, the chat) receives them all.
 */
class VoiceInput : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("provided by the application")
    Q_PROPERTY(bool isListening READ isListening NOTIFY isListeningChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY isAvailableChanged)
    Q_PROPERTY(QString recognizedText READ recognizedText NOTIFY recognizedTextChanged)
    Q_PROPERTY(QString activeFieldId READ activeFieldId NOTIFY activeFieldIdChanged)
    Q_PROPERTY(QString localeId READ localeId NOTIFY localeIdChanged)
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)

public:
    using QObject::QObject;

    virtual bool isListening() const = 0;
    virtual bool isAvailable() const = 0;
    virtual QString recognizedText() const = 0;
    virtual QString activeFieldId() const = 0;
    virtual QString localeId() const = 0;
    /** @brief {id, code, name, hasModel} per language, in the picker's order. */
    virtual QVariantList languages() const = 0;

    Q_INVOKABLE virtual void toggleVoiceSearch(const QString &fieldId) = 0;
    Q_INVOKABLE virtual void stopListening() = 0;
    Q_INVOKABLE virtual void saveVoiceLanguage(const QString &localeId) = 0;
    Q_INVOKABLE virtual QString voiceLanguageCode() const = 0;

Q_SIGNALS:
    /** @brief Words of the listening for fieldId so far; isFinal on its last result. */
    void wordsRecognized(const QString &fieldId, const QString &words, bool isFinal);
    void isListeningChanged();
    void isAvailableChanged();
    void recognizedTextChanged();
    void activeFieldIdChanged();
    void localeIdChanged();
};

/**
 * @brief Where QML finds the registered voice input: `service` is null until the composition root
 * sets one, and the search fields then leave their microphone out. UI thread only.
 */
class VoiceInputHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(VoiceInput *service READ service NOTIFY serviceChanged)

public:
    explicit VoiceInputHost(QObject *parent = nullptr);
    ~VoiceInputHost() override;

    VoiceInput *service() const;
    static void setService(VoiceInput *service);

Q_SIGNALS:
    void serviceChanged();
};
