/*
 * Converts between QVariant and mpv_node in both directions. The constructor walks the value
 * recursively: fill() picks the node format and hands containers to fillList() and fillMap(),
 * which call fill() again for their elements. The finished tree holds raw pointers into the
 * builder's deques, so the builder must outlive every use of node(). variantFromMpvNode() copies
 * what it reads, so the mpv node may be freed afterwards.
 */
#include "player/engine/mpv_node.h"

#include <QStringList>
#include <QVariantMap>

MpvNodeBuilder::MpvNodeBuilder(const QVariant &value)
{
    fill(m_root, value);
}

void MpvNodeBuilder::fill(mpv_node &target, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        target.format = MPV_FORMAT_NONE;
        return;
    case QMetaType::Bool:
        target.format = MPV_FORMAT_FLAG;
        target.u.flag = value.toBool() ? 1 : 0;
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        target.format = MPV_FORMAT_INT64;
        target.u.int64 = value.toLongLong();
        return;
    case QMetaType::Float:
    case QMetaType::Double:
        target.format = MPV_FORMAT_DOUBLE;
        target.u.double_ = value.toDouble();
        return;
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        fillList(target, value.toList());
        return;
    case QMetaType::QVariantMap:
        fillMap(target, value.toMap());
        return;
    default:
        target.format = MPV_FORMAT_STRING;
        target.u.string = keep(value.toString());
        return;
    }
}

void MpvNodeBuilder::fillList(mpv_node &target, const QVariantList &values)
{
    // Appending to a deque keeps references to its elements valid, so nodes survives nested calls
    // that add to m_values. The vector has its full size from the start, so its data pointer stays
    // put.
    std::vector<mpv_node> &nodes = m_values.emplace_back(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        fill(nodes[size_t(i)], values[i]);
    mpv_node_list &list = m_lists.emplace_back();
    list.num = int(nodes.size());
    list.values = nodes.data();
    list.keys = nullptr;
    target.format = MPV_FORMAT_NODE_ARRAY;
    target.u.list = &list;
}

void MpvNodeBuilder::fillMap(mpv_node &target, const QVariantMap &values)
{
    std::vector<mpv_node> &nodes = m_values.emplace_back(values.size());
    // This vector may reallocate while it grows, so its data pointer is taken after the loop.
    std::vector<char *> &keys = m_keys.emplace_back();
    size_t index = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++index) {
        keys.push_back(keep(it.key()));
        fill(nodes[index], it.value());
    }
    mpv_node_list &list = m_lists.emplace_back();
    list.num = int(nodes.size());
    list.values = nodes.data();
    list.keys = keys.data();
    target.format = MPV_FORMAT_NODE_MAP;
    target.u.list = &list;
}

char *MpvNodeBuilder::keep(const QString &text)
{
    // The bytes stay in m_strings, as mpv receives just the pointer.
    return m_strings.emplace_back(text.toUtf8()).data();
}

QVariant variantFromMpvNode(const mpv_node &node)
{
    switch (node.format) {
    case MPV_FORMAT_STRING:
    case MPV_FORMAT_OSD_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_INT64:
        return qint64(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList list;
        list.reserve(node.u.list->num);
        for (int i = 0; i < node.u.list->num; ++i)
            list.append(variantFromMpvNode(node.u.list->values[i]));
        return list;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap map;
        // Should a key occur twice, the later value replaces the earlier one.
        for (int i = 0; i < node.u.list->num; ++i)
            map.insert(QString::fromUtf8(node.u.list->keys[i]), variantFromMpvNode(node.u.list->values[i]));
        return map;
    }
    // Formats without a counterpart here, MPV_FORMAT_NONE among them, become an invalid QVariant.
    default:
        return {};
    }
}
