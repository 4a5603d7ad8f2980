#include "data/postgres_error.h"

#include <string_view>
#include <vector>

namespace pelkor::data_detail {
namespace {

// The first line of a libpq message: the rest repeats hints meant for administrators.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  // "connection to server on socket ... failed: FATAL:  role ..." -> "role ..."; a server that
  // does not answer keeps the address it was tried at.
  constexpr std::string_view kFatal = "FATAL:  ";
  const std::size_t at = line.rfind(kFatal);
  return at == std::string::npos ? line : line.substr(at + kFatal.size());
}

bool Mentions(const std::string& text, const char* words) {
  return text.find(words) != std::string::npos;
}

// SQLSTATE classes (the first two characters) that need their own advice.
constexpr const char* kConnectionClass = "08";
constexpr const char* kResourcesClass = "53";
constexpr const char* kOperatorClass = "57";
constexpr const char* kRollbackClass = "40";
constexpr const char* kUndefinedTable = "42P01";
constexpr const char* kInsufficientPrivilege = "42501";
constexpr const char* kReadOnlyTransaction = "25006";

// The password of "scheme://user:password@host..." however malformed the rest, and the value of
// every "password=" parameter.
std::vector<std::string> SecretsOf(const std::string& uri) {
  std::vector<std::string> secrets;
  const std::size_t authority = SchemeOf(uri).size();
  const std::size_t at = uri.rfind('@');
  if (at != std::string::npos && at > authority) {
    const std::size_t colon = uri.find(':', authority);
    if (colon != std::string::npos && colon < at)
      secrets.push_back(uri.substr(colon + 1, at - colon - 1));
  }
  constexpr std::string_view kPassword = "password=";
  for (std::size_t found = uri.find(kPassword); found != std::string::npos;
       found = uri.find(kPassword, found + 1)) {
    const std::size_t start = found + kPassword.size();
    secrets.push_back(uri.substr(start, uri.find('&', start) - start));
  }
  std::erase_if(secrets, [](const std::string& secret) { return secret.empty(); });
  return secrets;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

constexpr const char* kHidden = "...";

}  // namespace

std::string WithoutSecrets(const std::string& text, const std::string& uri) {
  std::string safe = text;
  const std::string shown = DescribeLocation(uri);
  ReplaceAll(safe, uri, shown.substr(1, shown.size() - 2));
  // A quoted part of the address that the shown address does not hold is a part we hide.
  std::string kept;
  for (std::size_t pos = 0; pos < safe.size();) {
    const std::size_t open = safe.find('"', pos);
    const std::size_t close = open == std::string::npos ? open : safe.find('"', open + 1);
    if (close == std::string::npos) {
      kept += safe.substr(pos);
      break;
    }
    const std::string quoted = safe.substr(open + 1, close - open - 1);
    const bool secret =
        shown.find(quoted) == std::string::npos && uri.find(quoted) != std::string::npos;
    kept += safe.substr(pos, open - pos) + "\"" + (secret ? kHidden : quoted) + "\"";
    pos = close + 1;
  }
  // Outside quotes only a secret long enough not to be part of ordinary words is looked for.
  constexpr std::size_t kShortestSecret = 3;
  for (const std::string& secret : SecretsOf(uri)) {
    if (secret.size() >= kShortestSecret) ReplaceAll(kept, secret, kHidden);
  }
  return kept;
}

std::string ConnectionReason(const pqxx::broken_connection& error) {
  const std::string what = error.what();
  const std::string detail = " (" + FirstLine(what) + ")";
  if (Mentions(what, "authentication failed") || Mentions(what, "no pg_hba.conf entry") ||
      (Mentions(what, "role \"") && Mentions(what, "does not exist")) ||
      Mentions(what, "password") || Mentions(what, "permission denied for database")) {
    return "the server refused the login" + detail +
           ". Check the user name and password, or ask the database administrator for access";
  }
  if (Mentions(what, "database \"") && Mentions(what, "does not exist")) {
    return "the server has no such database" + detail +
           ". Check its name, or ask the database administrator to create it";
  }
  if (Mentions(what, " URI") || Mentions(what, "percent-encoded") ||
      Mentions(what, "invalid connection option") || Mentions(what, "invalid integer value") ||
      Mentions(what, "invalid sslmode value")) {
    return "the address cannot be read" + detail +
           ". Write it as postgresql://user@host/database, with special characters in it "
           "percent-encoded";
  }
  if (Mentions(what, "too many") || Mentions(what, "starting up") ||
      Mentions(what, "shutting down")) {
    return "the server cannot take the connection now" + detail + ". Wait a moment and try again";
  }
  return "the server cannot be reached" + detail +
         ". Check the address and your network, and that the server is running";
}

std::string StatementReason(const pqxx::sql_error& error) {
  const std::string& state = error.sqlstate();
  const std::string detail = " (" + FirstLine(error.what()) + ")";
  const std::string stateClass = state.substr(0, 2);
  if (state == kUndefinedTable) {
    return "a table of the IBO database is missing" + detail +
           ". Restore the database from a backup, or ask the database administrator";
  }
  if (state == kInsufficientPrivilege || state == kReadOnlyTransaction) {
    return "you may not change this database" + detail +
           ". Ask the database administrator for access";
  }
  if (stateClass == kConnectionClass || stateClass == kOperatorClass) {
    return "the connection to the server was lost" + detail + ". Try again in a moment";
  }
  if (stateClass == kRollbackClass) {
    return "the server is busy with other changes" + detail + ". Wait a moment and try again";
  }
  if (stateClass == kResourcesClass) {
    return "the server is out of space or memory" + detail +
           ". Ask the database administrator to free some";
  }
  return "the server reported an error" + detail +
         ". Try again; if it keeps failing, ask the database administrator";
}

}  // namespace pelkor::data_detail
