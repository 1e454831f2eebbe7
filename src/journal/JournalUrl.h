#pragma once
#include <QString>
#include <optional>

namespace numora {

// A PostgreSQL server and database the workstations of a shop share.
struct JournalServer
{
    QString host;
    int port = 5432;
    QString user, password, database;
};

// Where a journal URL says the journal is: "postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE" or "sqlite:PATH".
struct JournalUrl
{
    std::optional<JournalServer> server; // set for a postgresql:// URL
    QString path;                        // the SQLite file otherwise
    QString problem;                     // why the URL is not understood; empty when it is

    static JournalUrl parse(const QString &url);
    // A URL as a message may show it: any password replaced by ***, also in
    // a URL that cannot be parsed.
    static QString masked(const QString &url);
};

} // namespace numora
