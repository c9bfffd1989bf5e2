#pragma once

#include <QObject>
#include <QString>

#include <optional>

/** @brief What the live page has open and the last error it shows. UI thread only. */
class LiveSelection : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const QString &errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString &message);
    /** @brief Nothing when no category is open (also for All Channels, favourites and recents). */
    const std::optional<QString> &categoryId() const { return m_categoryId; }
    void setCategoryId(std::optional<QString> id);
    /** @brief The sidebar row of the open entry: 0 favourites, 1 recents, 2 All Channels, then the
     * categories. */
    int categoryIndex() const { return m_categoryIndex; }
    void setCategoryIndex(int index);

Q_SIGNALS:
    void errorMessageChanged();
    void categoryIdChanged();
    void categoryIndexChanged();

private:
    QString m_errorMessage;
    std::optional<QString> m_categoryId;
    int m_categoryIndex{-1};
};
