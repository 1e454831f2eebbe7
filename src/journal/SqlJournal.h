#pragma once
#include "Journal.h"
#include "JournalSchema.h"
#include "JournalUrl.h"

#include <memory>

namespace numora {

// The journal in an SQL database through Qt SQL: a SQLite file in the data
// folder for one machine, or a PostgreSQL database the workstations of a
// shop share. Both hold the same schema (JournalSchema) through the same
// queries, here; where a URL points is JournalUrl's, and every write is one
// JournalTransaction.
class SqlJournal : public Journal
{
public:
    // A SQLite file.
    explicit SqlJournal(QString filePath);
    // A PostgreSQL database.
    using Server = JournalServer;
    explicit SqlJournal(Server server);
    ~SqlJournal() override;
    SqlJournal(const SqlJournal &) = delete;
    SqlJournal &operator=(const SqlJournal &) = delete;

    // "postgresql://USER[:PASSWORD]@HOST[:PORT]/DATABASE" or "sqlite:PATH".
    // A URL that is not understood gives a journal that fails to open with
    // the reason, so that it is reported where any journal failure is.
    static std::unique_ptr<SqlJournal> fromUrl(const QString &url);

    // Why the URL the journal was made from is not understood; empty when it is.
    const QString &urlProblem() const { return m_invalid; }
    // Whether the URL carries the server's password (else libpq looks for it
    // in ~/.pgpass).
    bool hasPassword() const { return m_server && !m_server->password.isEmpty(); }
    // JournalUrl::masked, for the journal's callers.
    static QString maskedUrl(const QString &url);

    static constexpr int SchemaVersion = JournalSchema::Version;
    // Seconds a connection attempt to the server may take.
    static constexpr int ConnectTimeoutSeconds = 3;

    QString location() const override;
    QString server() const override;
    bool open(QString *error) override;
    bool damaged() const override { return m_damaged; }
    bool startNew(QString *error, QString *keptAside) override;
    std::optional<qint64> beginRun(const JournalRun &run, QString *error) override;
    std::optional<JournalClaim> claimRun(const JournalRun &run, bool allowDuplicates, QString *error) override;
    bool closeClaim(qint64 id, bool printed, const QString &note, const QDateTime &closed, QString *error) override;
    bool endRun(qint64 id, JournalRun::Outcome outcome, qint64 pagesPrinted, const QString &reason,
                const std::vector<JournalJob> &jobs, const QDateTime &finished, QString *error) override;
    std::optional<std::vector<JournalDuplicate>> duplicates(const std::vector<NumberRange> &ranges,
                                                            QString *error) override;
    std::optional<std::vector<JournalRun>> runs(const QString &layoutName, QString *error) override;
    std::optional<JournalRun> run(qint64 id, QString *error) override;
    std::optional<std::vector<JournalRun>> familyOf(qint64 id, QString *error) override;
    std::optional<std::vector<JournalHit>> find(const QString &numberText, QString *error) override;

private:
    bool postgres() const { return m_server.has_value(); }
    bool openDatabase(QString *error);
    void close();
    bool ensureOpen(QString *error);
    std::optional<std::vector<JournalDuplicate>> lookUpDuplicates(const std::vector<NumberRange> &ranges,
                                                                  QString *error);
    // After a failure: a lost server connection is made anew next time.
    template <typename T> T failed(T result);

    QString m_path;
    std::optional<Server> m_server;
    QString m_invalid;    // why the URL the journal was made from is not understood
    QString m_connection; // this journal's own Qt SQL connection name
    bool m_open = false;
    bool m_damaged = false;
};

} // namespace numora
