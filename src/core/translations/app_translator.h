#pragma once

#include <QTranslator>

class AppTranslations;

/**
 * @brief Lets qsTr() and QCoreApplication::translate() read the built-in tables.
 *
 * The tables are keyed by text alone, so a key resolves whatever the context. A text that no
 * table holds is left to Qt, which then shows the source text unchanged.
 */
class AppTranslator : public QTranslator
{
    Q_OBJECT

public:
    explicit AppTranslator(const AppTranslations &translations, QObject *parent = nullptr);

    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    const AppTranslations &m_translations;
};
