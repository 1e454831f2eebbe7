#include "JournalUrl.h"

#include <QRegularExpression>
#include <QUrl>

namespace numora {

JournalUrl JournalUrl::parse(const QString &text)
{
    JournalUrl u;
    const QString given = text.trimmed();
    if (given.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        u.path = given.mid(7);
        if (u.path.startsWith(QLatin1String("//")))
            u.path = u.path.mid(2);
        if (u.path.isEmpty())
            u.problem = QStringLiteral("the journal URL \"%1\" names no file").arg(masked(given));
        return u;
    }
    const QUrl url(given, QUrl::StrictMode);
    JournalServer &server = u.server.emplace();
    server.host = url.host();
    server.port = url.port(5432);
    server.user = url.userName();
    server.password = url.password();
    server.database = url.path().mid(1);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres"))
        || server.host.isEmpty() || server.user.isEmpty() || server.database.isEmpty()
        || server.database.contains(QLatin1Char('/')))
        u.problem =
            QStringLiteral("the journal URL \"%1\" is neither postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE "
                           "nor sqlite:PATH")
                .arg(masked(given));
    return u;
}

QString JournalUrl::masked(const QString &url)
{
    QString shown = url;
    // USER:PASSWORD@ after the scheme. The last @ ends it, so that a
    // password holding an @ or a / (not escaped, as in a URL that cannot be
    // parsed) is hidden whole; hiding too much is harmless.
    const qsizetype scheme = shown.indexOf(QLatin1String("://"));
    const qsizetype start = scheme < 0 ? 0 : scheme + 3;
    const qsizetype at = shown.lastIndexOf(QLatin1Char('@'));
    const qsizetype colon = shown.indexOf(QLatin1Char(':'), start);
    if (at > start && colon >= 0 && colon < at)
        shown.replace(colon + 1, at - colon - 1, QStringLiteral("***"));
    // libpq also takes it as a parameter: ...?password=...
    static const QRegularExpression parameter(QStringLiteral("(password=)[^&\\s]*"),
                                              QRegularExpression::CaseInsensitiveOption);
    shown.replace(parameter, QStringLiteral("\\1***"));
    return shown;
}

} // namespace numora
