#pragma once

#include <QObject>
#include <QString>

/** @brief Whether a category or item list loads (one count for both kinds), and the last load's error. */
class VodLoadStatus : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void beginLoad();
    void endLoad();
    void setError(const QString &error);

    bool isLoading() const { return m_loads > 0; }
    const QString &errorMessage() const { return m_errorMessage; }

Q_SIGNALS:
    void isLoadingChanged();
    void errorMessageChanged();

private:
    int m_loads{0};
    QString m_errorMessage;
};
