#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqml.h>

class LiveChannelsController;

/**
 * @brief The rows of the live sidebar: Favorites, Recently Watched and All Channels, then the
 * account's categories, each with the count it shows, kept to the names that hold the search
 * text. Counts are looked up per row from the controller's index, never counted here. UI thread only.
 */
class LiveSidebarModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LiveChannelsController *controller READ controller WRITE setController NOTIFY controllerChanged)
    /** @brief Matched against the lower-cased names, itself lower-cased and not trimmed. */
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    /** @brief The shown names of the three fixed rows, already translated. */
    Q_PROPERTY(QStringList fixedNames READ fixedNames WRITE setFixedNames NOTIFY fixedNamesChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { entryIdRole = Qt::UserRole + 1, nameRole, kindRole, channelCountRole };

    explicit LiveSidebarModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /** @brief "id" and "name" of row @p row; empty when there is none. */
    Q_INVOKABLE QVariantMap entryAt(int row) const;

    LiveChannelsController *controller() const { return m_controller; }
    void setController(LiveChannelsController *controller);
    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    const QStringList &fixedNames() const { return m_fixedNames; }
    void setFixedNames(const QStringList &names);
    int count() const { return int(m_entries.size()); }

Q_SIGNALS:
    void controllerChanged();
    void queryChanged();
    void fixedNamesChanged();
    void countChanged();

private:
    struct Entry
    {
        QString id;
        QString name;
        QString kind;
    };

    void rebuild();
    void refreshCounts();

    QPointer<LiveChannelsController> m_controller;
    QString m_query;
    QStringList m_fixedNames{QStringLiteral("Favorites"), QStringLiteral("Recently Watched"), QStringLiteral("All Channels")};
    QList<Entry> m_entries;
};
