#pragma once

#include <QByteArray>
#include <QVariant>

#include <mpv/client.h>

#include <deque>
#include <vector>

/**
 * @brief An mpv_node built from a QVariant, owning every string and list it points to.
 *
 * QString → string, bool → flag, integers → int64, floating point → double, QStringList and
 * QVariantList → array, QVariantMap → map; anything else converts through its text form. Lists
 * and maps reach mpv as nodes, so values holding commas are never split by mpv's option parser.
 */
class MpvNodeBuilder
{
public:
    explicit MpvNodeBuilder(const QVariant &value);
    MpvNodeBuilder(const MpvNodeBuilder &) = delete;
    MpvNodeBuilder &operator=(const MpvNodeBuilder &) = delete;

    mpv_node *node() { return &m_root; }

private:
    void fill(mpv_node &target, const QVariant &value);
    void fillList(mpv_node &target, const QVariantList &values);
    void fillMap(mpv_node &target, const QVariantMap &values);
    char *keep(const QString &text);

    mpv_node m_root{};
    std::deque<QByteArray> m_strings;
    std::deque<std::vector<mpv_node>> m_values;
    std::deque<std::vector<char *>> m_keys;
    std::deque<mpv_node_list> m_lists;
};

/** @brief The QVariant form of a node mpv handed out: the inverse of MpvNodeBuilder. */
QVariant variantFromMpvNode(const mpv_node &node);
