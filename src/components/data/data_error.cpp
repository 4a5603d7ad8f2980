#include "data/data_error.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/ibo_store.h"
#include "values/error.h"

namespace pelkor::data_detail {
namespace {

constexpr std::array kServerSchemes = {"postgresql://", "postgres://"};
constexpr std::string_view kPasswordParameter = "password=";

// "postgresql://user:secret@host/db" -> "postgresql://user@host/db".
std::string WithoutUserPassword(const std::string& uri) {
  const std::size_t authority = SchemeOf(uri).size();
  const std::size_t end = std::min(uri.find_first_of("/?", authority), uri.size());
  const std::size_t at = uri.rfind('@', end);
  if (at == std::string::npos || at < authority) return uri;
  const std::size_t colon = uri.find(':', authority);
  if (colon == std::string::npos || colon > at) return uri;
  return uri.substr(0, colon) + uri.substr(at);
}

// "...?host=db&password=secret&sslmode=require" -> "...?host=db&sslmode=require".
std::string WithoutPasswordParameter(const std::string& uri) {
  const std::size_t query = uri.find('?');
  if (query == std::string::npos) return uri;
  std::string kept = uri.substr(0, query);
  char separator = '?';
  for (std::size_t start = query + 1; start <= uri.size();) {
    const std::size_t end = std::min(uri.find('&', start), uri.size());
    const std::string parameter = uri.substr(start, end - start);
    if (!parameter.empty() && parameter.rfind(kPasswordParameter, 0) != 0) {
      kept += separator + parameter;
      separator = '&';
    }
    start = end + 1;
  }
  return kept;
}

}  // namespace

std::string SchemeOf(const std::string& name) {
  for (const std::string scheme : kServerSchemes) {
    if (name.rfind(scheme, 0) == 0) return scheme;
  }
  return {};
}

std::string DescribeLocation(const std::string& name) {
  if (name == kMemoryPath) return "the in-memory database";
  // Messages and logs never show a password.
  if (IsServerName(name)) return "'" + WithoutPasswordParameter(WithoutUserPassword(name)) + "'";
  return "'" + name + "'";
}

void RaiseDataError(const std::string& description) {
  pelkedit::Raise(pelkedit::errnum::kInvalidProcedureCall, kDataErrorSource, description);
}

void RaiseActionError(const std::string& action, const std::string& reason) {
  RaiseDataError(action + ": " + reason + ".");
}

void RaiseEmptyDatabase(const std::string& refusal) {
  RaiseActionError(refusal,
                   "it holds no IBOs yet. Seed it (pelkor-db seed) or copy a database into it "
                   "(pelkor-db copy)");
}

}  // namespace pelkor::data_detail

namespace pelkor {

bool IsServerName(const std::string& name) {
  return !data_detail::SchemeOf(name).empty();
}

}  // namespace pelkor
