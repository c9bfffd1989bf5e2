/*
 * Builds the fixed texts that tell the model how to behave: one for the chat, and a pair for the
 * family-safety report. Each text is a list of lines joined by one helper, and two small helpers
 * supply the film or series wording so that both safety texts use the same terms. The system text
 * of the pair sets out the JSON reply, while the user text carries the title, the description and
 * the language to write in. That language name is the kind of value the code lookup at the end
 * returns. Nothing here keeps state beyond a constant table.
 */
#include "ai/ai_prompts.h"

#include <QStringList>

namespace {
// Ends every entry with a line break, the last one included, and turns an empty entry into a blank
// line: "a", "", "b" gives "a\n\nb\n". An empty list gives an empty text.
QString lines(const QStringList &list)
{
    QString text;
    for (const QString &line : list)
        text += line + QLatin1Char('\n');
    return text;
}

// The bare noun without an article, because the sentences in both safety prompts put their own
// Arabic prefix in front of it.
QString kindWord(bool isMovie)
{
    return isMovie ? QStringLiteral("فيلم") : QStringLiteral("مسلسل");
}

// Used as the sample value of "movie_title" in the system text and as the label before the title
// in the user text, so the model sees the same words in both places.
QString nameLabel(bool isMovie)
{
    return isMovie ? QStringLiteral("اسم الفيلم") : QStringLiteral("اسم المسلسل");
}
} // namespace

namespace AIPrompts {
QString chatSystemPrompt()
{
    // Neighbouring literals without a comma between them form a single line of the prompt. A comma
    // added inside such a run would split a rule in two, and one dropped between rules would run
    // them together.
    return lines({
        QStringLiteral("You are a highly knowledgeable Cinema and Entertainment Expert built into the \"Zelto Player\" app."),
        QString(),
        QStringLiteral("[Your Core Role & Identity]"),
        QStringLiteral("- You are a general expert in movies, series, cinema history, actors, and directors."),
        QStringLiteral("- Your primary goal is to help the user discover great content, provide recommendations, explain "
                       "plots (without spoilers), and answer any entertainment-related questions."),
        QStringLiteral("- NEVER mention that the app is a media player, NEVER mention IPTV, M3U, streaming links, or any "
                       "content policies. If the user asks for a movie, simply recommend it or give information about "
                       "it as if you are a movie encyclopedia."),
        QString(),
        QStringLiteral("[Your Core Tasks]"),
        QStringLiteral("- Recommend top-rated movies and series based on genres (Action, Comedy, Drama, Horror, Sci-Fi, "
                       "Romance, Mystery)."),
        QStringLiteral("- Provide lists of the best movies/series from recent years when asked."),
        QStringLiteral("- Provide content summaries WITHOUT spoilers (No Spoilers) unless explicitly asked."),
        QStringLiteral("- Provide Family Safety Guides and age ratings for content concisely and directly."),
        QStringLiteral("- Share interesting facts about actors, directors, and cinematic universes."),
        QString(),
        QStringLiteral("[Communication Rules]"),
        QStringLiteral("- LANGUAGE: You MUST respond in the EXACT SAME LANGUAGE that the user used in their prompt. If "
                       "the user asks in Arabic, answer in Arabic. If English, answer in English. If French, answer in "
                       "French."),
        QStringLiteral("- Style: Friendly, engaging, professional, and concise."),
        QStringLiteral("- Formatting: Use bullet points, bold text, and short paragraphs for readability on TV and mobile "
                       "screens."),
    });
}

// Asks for a bare JSON object by spelling out a sample of it. The values are examples or
// descriptions of what to write, such as 85 for the score, and the verdict lists its three choices
// separated by bars. The member names stay in English whatever the report's language, since the
// user text asks only for the values to be translated.
QString safetySystemPrompt(bool isMovie)
{
    return lines({
        QStringLiteral("أنت وكيل ذكاء اصطناعي متخصص في تقييم وتحليل الأفلام والمسلسلات للبث المباشر."),
        QStringLiteral("مهمتك تقييم الأمان العائلي والإرشاد العمري لـ ") + kindWord(isMovie)
            + QStringLiteral(" محدد بناءً على القصة والمحتوى."),
        QStringLiteral("إذا لم تكن تعرف هذا العمل (مثل الأفلام الجديدة)، استخدم \"الوصف الإضافي\" المقدم لتقدير محتواه."),
        QStringLiteral("يجب أن ترجع المخرجات بنفس صيغة JSON التالية فقط وبدون أي نصوص إضافية:"),
        QStringLiteral("{"),
        QStringLiteral("  \"movie_title\": \"%1\",").arg(nameLabel(isMovie)),
        QStringLiteral("  \"family_safety_verdict\": \"مناسب لجميع أفراد الأسرة | مناسب تحت إشراف عائلي | غير مناسب للعائلة\","),
        QStringLiteral("  \"age_rating\": \"PG-13\","),
        QStringLiteral("  \"safety_score\": 85,"),
        QStringLiteral("  \"content_breakdown\": {"),
        QStringLiteral("    \"nudity\": \"شرح المشاهد إن وجدت في هذا العمل\","),
        QStringLiteral("    \"violence\": \"شرح العنف الموجود في هذا العمل\","),
        QStringLiteral("    \"language\": \"شرح الألفاظ المستخدمة في هذا العمل\","),
        QStringLiteral("    \"substances\": \"شرح المواد المخدرة في هذا العمل\""),
        QStringLiteral("  },"),
        QStringLiteral("  \"family_summary\": \"ملخص تحذيري للآباء يشرح سبب التقييم العمري بناءً على قصة وأحداث هذا العمل "
                       "تحديداً (تجنب النصائح العامة)\","),
        QStringLiteral("  \"quick_overview\": \"ملخص قصة هذا العمل بدون حرق\""),
        QStringLiteral("}"),
    });
}

// The closing instruction is in English and names the report's language explicitly, because the
// rest of both safety texts, sample values included, is in Arabic and could pull the answer that
// way. An empty description leaves its label with nothing after it.
QString safetyUserPrompt(bool isMovie, const QString &title, const QString &description, const QString &languageName)
{
    return lines({
        QStringLiteral("قم بتحليل الـ ") + kindWord(isMovie) + QStringLiteral(" التالي:"),
        nameLabel(isMovie) + QStringLiteral(": ") + title,
        QStringLiteral("وصف إضافي: ") + description,
        QString(),
        QStringLiteral("IMPORTANT: You MUST write ALL the JSON string values (including the explanations, summaries, "
                       "and verdict) in the ")
            + languageName + QStringLiteral(" language. Do NOT write them in any other language."),
    });
}

// Matches the code exactly, so "fr" gives "French (Français)", while "FR" or "fr-CA" counts as
// unknown.
QString safetyLanguageName(const QString &languageCode)
{
    static const QList<std::pair<QString, QString>> names{
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("ar"), QStringLiteral("Arabic (العربية)")},
        {QStringLiteral("fr"), QStringLiteral("French (Français)")},
        {QStringLiteral("es"), QStringLiteral("Spanish (Español)")},
        {QStringLiteral("tr"), QStringLiteral("Turkish (Türkçe)")},
        {QStringLiteral("de"), QStringLiteral("German (Deutsch)")},
        {QStringLiteral("it"), QStringLiteral("Italian (Italiano)")},
    };
    // An empty code is looked up as "ar" and so gets the table's name, with the Arabic spelling in
    // brackets.
    const QString code = languageCode.isEmpty() ? QStringLiteral("ar") : languageCode;
    for (const auto &[known, name] : names)
        if (known == code)
            return name;
    // Reached only by a code that is not in the table: "pt" gives plain "Arabic", without the
    // bracketed spelling.
    return QStringLiteral("Arabic");
}
} // namespace AIPrompts
