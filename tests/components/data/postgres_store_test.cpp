// The PostgreSQL backend, on the test suite's own throwaway cluster.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/demo_seed.h"
#include "data/ibo_store.h"
#include "data/store_copy.h"
#include "data_test_support.h"
#include "pipeline_checks.h"
#include "server_database.h"
#include "team_editing.h"

namespace pelkor {
namespace {

using ::testing::AllOf;
using testing::CompanyOf;
using testing::ErrorOf;
using ::testing::HasSubstr;
using testing::MakeIbo;
using ::testing::Not;
using testing::ServerDatabase;
using ::testing::StartsWith;
using testing::TempFolder;

constexpr const char* kMain = pelkedit::kProcMain;
constexpr const char* kArchive = pelkedit::kProcArchive;

std::string OpenError(const std::string& uri,
                      StoreOpening opening = StoreOpening::kCreateIfMissing) {
  const auto error = ErrorOf([&] { OpenIboStore(uri, opening); });
  EXPECT_EQ(error.Source(), kDataErrorSource);
  EXPECT_EQ(error.Number(), pelkedit::errnum::kInvalidProcedureCall);
  return error.Description();
}

TEST(ServerStore, RecordsAndContactsLiveOnTheServer) {
  ServerDatabase server;
  {
    const auto db = OpenIboStore(server.Uri());
    db->Write(IboTable::kMain, MakeIbo(7, "Live Company"));
    db->Write(IboTable::kArchive, MakeIbo(7, "Archived Company"));
    EXPECT_EQ(db->AddContacts({{0, "Ada", "Zeller", "Acme", "", "", "ada@acme.test"},
                               {0, "Bo", "Ames", "Acme", "", "", ""}}),
              2);
  }
  // A new connection, as after restarting the editor.
  const auto db = OpenIboStore(server.Uri());
  const auto data = CreateDataAccess(db);
  EXPECT_EQ(CompanyOf(data->ReadIbo(7, kMain)), "Live Company");
  EXPECT_THAT(ErrorOf([&] { data->WriteIbo(MakeIbo(7, "Elsewhere"), kArchive); }).Description(),
              HasSubstr("was not opened from the archive table of '" + server.Uri() + "'"));
  data->ReadIbo(7, kArchive);
  data->WriteIbo(MakeIbo(7, "Archived Company, corrected"), kArchive);
  data->WriteIbo(MakeIbo(7, "Archived twice"), kArchive);
  EXPECT_EQ(CompanyOf(db->Read(IboTable::kArchive, 7)), "Archived twice");
  EXPECT_EQ(CompanyOf(db->Read(IboTable::kMain, 7)), "Live Company");
  EXPECT_EQ(db->FindVersioned(IboTable::kArchive, 7)->version, 2);

  const auto list = db->ListIbos();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[0].archived);
  EXPECT_TRUE(list[1].archived);
  EXPECT_EQ(list[1].iboNumber, 8);
  EXPECT_EQ(db->ListIbos(IboTable::kMain).size(), 1u);
  EXPECT_FALSE(db->Find(IboTable::kMain, 8).has_value());
  EXPECT_THAT(ErrorOf([&] { data->ReadIbo(8, kMain); }).Description(),
              StartsWith("IBO 8 was not found in the main table of '" + server.Uri() + "'"));

  EXPECT_EQ(db->AddContacts({{0, "Bo", "Ames", "Acme", "", "", ""}}), 0);
  const auto contacts = db->ListContacts();
  ASSERT_EQ(contacts.size(), 2u);
  EXPECT_EQ(contacts[0].last, "Ames");
  EXPECT_EQ(contacts[1].email, "ada@acme.test");
}

TEST(ServerStore, ASaveOverSomeoneElsesIsRefusedAndWritesNothing) {
  ServerDatabase server;
  testing::ExpectSecondSaveRefused([&] { return OpenIboStore(server.Uri()); });
}

TEST(ServerStore, EightEditorsSavingAtOnceLoseNothingSilently) {
  ServerDatabase server;
  testing::ExpectEightEditorsLoseNothing([&] { return OpenIboStore(server.Uri()); });
}

TEST(ServerStore, UpdateRefusesAVanishedRow) {
  ServerDatabase server;
  const auto db = OpenIboStore(server.Uri());
  db->Write(IboTable::kMain, MakeIbo(8, "Eight"));
  server.Raw("DELETE FROM ibo_main WHERE id = 8");
  EXPECT_THAT(ErrorOf([&] { db->Update(IboTable::kMain, 8, MakeIbo(8, "Again")); }).Description(),
              HasSubstr("the IBO is no longer there"));
  EXPECT_TRUE(db->ListIbos().empty());
}

TEST(ServerStore, FailedWritesLeaveTheTablesAsTheyWere) {
  ServerDatabase server;
  const auto db = OpenIboStore(server.Uri());
  db->Write(IboTable::kMain, MakeIbo(5, "Before"));
  // An administrator's rule that refuses some rows stands in for a failing server.
  server.Raw(
      "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'refused by rule'; END $$;"
      "CREATE TRIGGER refuse_update BEFORE UPDATE ON ibo_main FOR EACH ROW "
      "WHEN (NEW.id = 5) EXECUTE FUNCTION refuse();"
      "CREATE TRIGGER refuse_insert BEFORE INSERT ON ibo_main FOR EACH ROW "
      "WHEN (NEW.id = 7) EXECUTE FUNCTION refuse();");

  EXPECT_EQ(ErrorOf([&] { db->Write(IboTable::kMain, MakeIbo(5, "After")); }).Description(),
            "Cannot write IBO 5 to the main table of '" + server.Uri() +
                "': the server reported an error (ERROR:  refused by rule). Try again; if it "
                "keeps failing, ask the database administrator.");
  EXPECT_EQ(CompanyOf(db->Read(IboTable::kMain, 5)), "Before");
  const auto batch = ErrorOf([&] {
    db->AddMissing({{IboTable::kArchive, MakeIbo(6, "Six")},
                    {IboTable::kMain, MakeIbo(6, "Six")},
                    {IboTable::kMain, MakeIbo(7, "Seven")}});
  });
  EXPECT_THAT(batch.Description(), HasSubstr("refused by rule"));
  EXPECT_EQ(db->ListIbos().size(), 1u);
  // The connection is still good after a failed transaction.
  db->Write(IboTable::kMain, MakeIbo(6, "Six"));
  EXPECT_EQ(db->ListIbos().size(), 2u);
}

TEST(ServerStore, SavesKeepTheVersionsTheyReplace) {
  ServerDatabase server;
  testing::ExpectSavesKeepTheVersionsTheyReplace([&] { return OpenIboStore(server.Uri()); });
}

TEST(ServerStore, ThePipelineFindsSortsAndPagesItsDeals) {
  ServerDatabase server;
  testing::ExpectPipelineFindsSortsAndPages([&] { return OpenIboStore(server.Uri()); });
}

TEST(ServerStore, TheForecastSumsTheMonthsItShows) {
  ServerDatabase server;
  testing::ExpectForecastSumsTheMonthsShown([&] { return OpenIboStore(server.Uri()); });
}

TEST(ServerStore, TheContactBookIsSearchedByTheDatabase) {
  ServerDatabase server;
  testing::ExpectContactSearch([&] { return OpenIboStore(server.Uri()); });
}

TEST(ServerStore, EightCreatorsAtOnceGetDifferentNumbers) {
  ServerDatabase server;
  testing::ExpectEightCreatorsGetUniqueNumbers([&] { return OpenIboStore(server.Uri()); });
}

TEST(ServerStore, ArchivingNeverOverridesASave) {
  ServerDatabase server;
  testing::ExpectArchiveNeverOverridesASave([&] { return OpenIboStore(server.Uri()); });
}

TEST(ServerStore, SchemaIsCheckedAndBroughtUpToDate) {
  ServerDatabase server;
  const std::string refusal = "Cannot open the IBO database '" + server.Uri() + "': ";
  EXPECT_EQ(OpenError(server.Uri(), StoreOpening::kExistingOnly),
            refusal +
                "it holds no IBOs yet. Seed it (pelkor-db seed) or copy a database into it "
                "(pelkor-db copy).");
  EXPECT_EQ(server.Value("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "0");

  SeedDemoData(*OpenIboStore(server.Uri()));
  // A database of the first version had no contact book and no summaries beside the records:
  // opening it adds them and fills the summaries.
  std::string drop =
      "DROP TABLE contacts; DROP TABLE ibo_versions; UPDATE pelkor_schema SET version = 1;";
  for (const std::string table : {"ibo_main", "ibo_archive"}) {
    for (const char* column : testing::kColumnsAfterTheFirstVersion) {
      if (std::string(column) != "version") {
        drop += " ALTER TABLE " + table + " DROP COLUMN " + column + ";";
      }
    }
  }
  server.Raw(drop);
  const auto migrated = OpenIboStore(server.Uri(), StoreOpening::kExistingOnly);
  EXPECT_EQ(server.Value("SELECT version FROM pelkor_schema"), "4");
  EXPECT_EQ(server.Value("SELECT count(*) FROM ibo_versions"), "0");
  EXPECT_EQ(migrated->AddContacts({{0, "Ada", "Zeller", "", "", "", ""}}), 1);
  testing::ExpectSummariesOfTheDemo(*migrated);

  server.Raw("UPDATE pelkor_schema SET version = 99");
  EXPECT_EQ(OpenError(server.Uri()), refusal +
                                         "it has schema version 99 and this program reads "
                                         "version 4. Use a newer version of Pelkor with this "
                                         "database.");
  server.Raw("UPDATE pelkor_schema SET version = 4; DROP TABLE ibo_archive");
  EXPECT_EQ(OpenError(server.Uri()),
            refusal +
                "the database is damaged (the archive table is missing). Restore it from "
                "a backup.");
  // A table dropped under an open store: the statement's error says so.
  EXPECT_THAT(ErrorOf([&] { migrated->ListIbos(); }).Description(),
              HasSubstr("a table of the IBO database is missing"));
}

TEST(ServerStore, ForeignDatabasesAreRefusedAndLeftAlone) {
  ServerDatabase server;
  server.Raw("CREATE TABLE invoices (id integer)");
  EXPECT_THAT(OpenError(server.Uri()), HasSubstr("it is a database of another application"));
  EXPECT_EQ(server.Value("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "1");
}

TEST(ServerStore, ConnectionFailuresSayWhatToDo) {
  EXPECT_THAT(OpenError("postgresql:///db?host=/nonexistent-pelkor-socket"),
              HasSubstr("the server cannot be reached ("));
  EXPECT_THAT(OpenError(ServerDatabase::UriFor("postgres", "&user=nobody_here")),
              HasSubstr("the server refused the login (role \"nobody_here\" does not exist)"));
  EXPECT_THAT(OpenError(ServerDatabase::UriFor("no_such_database")),
              HasSubstr("the server has no such database"));
  // A password in the address is never shown.
  const std::string withPassword =
      "postgresql://pelkor:s3cret@/no_such_database?host=" PELK_TEST_PG_HOST "&password=s3cret";
  const std::string message = OpenError(withPassword);
  EXPECT_THAT(message, StartsWith("Cannot open the IBO database 'postgresql://pelkor@/"));
  EXPECT_THAT(message, Not(HasSubstr("s3cret")));
}

// libpq quotes the part of an address it cannot read, or the whole address; a password must
// not reach the message (or the trace log, which records the message) through either.
TEST(ServerStore, MalformedAddressesNeverShowTheirPassword) {
  const std::vector<std::string> malformed = {
      "postgresql://anna:50%offZq9@127.0.0.1/pelkor",
      "postgresql://anna:Zq9%00x@127.0.0.1/pelkor",
      "postgresql://127.0.0.1/pelkor?password=Zq9%zz",
      "postgresql://anna:Zq9pass@[::1",
      "postgresql://anna:Zq9pass@[::1]x/pelkor",
      "postgresql://anna:Zq9pass@127.0.0.1:port/pelkor",
      "postgresql://anna:Zq9@127.0.0.1/pelkor?sslmode=bogus&password=Zq9",
  };
  for (const std::string& uri : malformed) {
    const std::string message = OpenError(uri);
    EXPECT_THAT(message, Not(HasSubstr("Zq9"))) << uri;
    EXPECT_THAT(message, HasSubstr("Cannot open the IBO database 'postgres")) << uri;
    EXPECT_THAT(message, HasSubstr("the address cannot be read")) << uri;
  }
  // Well formed, but nobody listens there: the password stays out of that message too.
  EXPECT_THAT(OpenError("postgres://anna:Zq9 pass@127.0.0.1:1/pelkor"),
              AllOf(HasSubstr("the server cannot be reached"), Not(HasSubstr("Zq9"))));
}

// A restarted server drops every connection; the store connects again once instead of
// reporting a server that is up as unreachable.
TEST(ServerStore, ADroppedConnectionIsMadeAgainOnce) {
  ServerDatabase server;
  const auto db = OpenIboStore(server.Uri());
  db->Write(IboTable::kMain, MakeIbo(7, "Before"));
  const auto dropOthers = [&] {
    server.Raw(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
        " WHERE datname = current_database() AND pid <> pg_backend_pid()");
  };
  dropOthers();
  db->Write(IboTable::kMain, MakeIbo(7, "After a restart"));
  dropOthers();
  EXPECT_EQ(CompanyOf(db->Read(IboTable::kMain, 7)), "After a restart");
  dropOthers();
  EXPECT_EQ(db->Update(IboTable::kMain, 7, MakeIbo(7, "Saved"), 1), 2);
}

TEST(ServerStore, CopyMovesAWholeDatabaseBetweenBackends) {
  TempFolder folder;
  ServerDatabase server;
  const auto file = OpenIboStore(folder.File("team.db"));
  SeedDemoData(*file);
  const auto onServer = OpenIboStore(server.Uri());

  const CopyReport copied = CopyDatabase(*file, *onServer);
  EXPECT_EQ(copied.main + copied.archive, static_cast<int>(file->ListIbos().size()));
  EXPECT_GT(copied.archive, 0);
  EXPECT_EQ(copied.contacts, static_cast<int>(file->ListContacts().size()));
  // The copy leaves the server's statistics up to date: its first pages need not wait for the
  // server's housekeeping.
  for (const char* table : {"ibo_main", "ibo_archive", "contacts"}) {
    EXPECT_EQ(server.Value(std::string("SELECT last_vacuum IS NOT NULL AND last_analyze IS NOT "
                                       "NULL FROM pg_stat_user_tables WHERE relname = '") +
                           table + "'"),
              "t")
        << table;
  }
  // And back into a new file: every record and contact arrives unchanged.
  const auto back = OpenIboStore(folder.File("back.db"));
  CopyDatabase(*onServer, *back);
  ASSERT_EQ(back->ListIbos().size(), file->ListIbos().size());
  for (const IboSummary& ibo : file->ListIbos()) {
    const IboTable table = ibo.archived ? IboTable::kArchive : IboTable::kMain;
    EXPECT_EQ(back->Read(table, ibo.id), file->Read(table, ibo.id)) << ibo.id;
  }
  auto contactsWithoutIds = [](std::vector<Contact> list) {
    for (Contact& contact : list) contact.id = 0;
    return list;
  };
  EXPECT_EQ(contactsWithoutIds(back->ListContacts()), contactsWithoutIds(file->ListContacts()));

  // Copying again adds nothing; a record that differs stops the copy before anything is written.
  const CopyReport again = CopyDatabase(*file, *onServer);
  EXPECT_EQ(again.main + again.archive + again.contacts, 0);
  EXPECT_EQ(again.unchanged, copied.main + copied.archive);
  file->Write(IboTable::kMain, MakeIbo(4242, "Only in the file"));
  const auto first = file->ListIbos().front();
  file->Write(IboTable::kMain, MakeIbo(first.id, "Changed in the file"));
  EXPECT_THAT(ErrorOf([&] { CopyDatabase(*file, *onServer); }).Description(),
              StartsWith("The copy stopped: IBO " + std::to_string(first.id) +
                         " in the main table of '" + server.Uri() + "' differs"));
  EXPECT_FALSE(onServer->Find(IboTable::kMain, 4242).has_value());
}

}  // namespace
}  // namespace pelkor
