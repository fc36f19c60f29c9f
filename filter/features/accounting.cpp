/*
 * Builds the job's accounting and authentication PJL attribute lines. JBAGetTicketFromPDE fills
 * the job's XpjlOptionJBA record and number-up and layout texts from the job options, through two
 * entry tables whose text readers depend on UTF-8 mode. JBAInializeDescriptionTableFromFilter
 * binds the constant row tables to the job, resolving each named field through ResolveJBA, and
 * records whether both bound. JBAOutputXPJLCommandFromFilter writes the admin rows, then the
 * common rows. Each row names an attribute form, an optional field substituted for its %s, and
 * tests on fields of the same job.
 */
#include "filter/features/accounting.h"

#include <cstdio>

#include "filter/features/job_identity.h"
#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {
namespace {

// Fields the accounting rows refer to: the settings record and job names.
enum class JbaField : uint8_t {
  // None marks a row with no substituted field; ResolveJBA returns an empty FieldRef for it.
  None = 0,
  // These name members of job.xpjlOptionJBA, each mapped by one case of ResolveJBA.
  ipAddress, infoList, infoSetList, manageType, userSetting, userIDList, userID, domain, userPassword,
  accountID, storageID, storagePassword, userInput, adminUserSetting, adminUserIDList, adminUserID,
  adminDomain, adminUserPassword, adminAccountID, adminStorageID, adminStoragePassword, adminUserInput,
  inputAuth, inputStorage, inputStorageID, inputStoragePassword, inputUserID, inputDomain,
  // userIDAbsent is filled by CheckTicketKey from the same key as userID, not from a key of its
  // own.
  inputUserPassword, inputAccountID, userIDAbsent,
  // These name texts held on the job itself rather than in the record.
  StdUserName, StdJBAUserName, StdDocumentName, HostNameStr, StdNUpInfo,
};

// Maps a field name of the rows to its address in this job.
FieldRef ResolveJBA(FilterJob& job, JbaField f) {
  // Every field is taken from this one job, so a table bound through this function refers to that
  // job's members.
  const XpjlOptionJBA& r = job.xpjlOptionJBA;
  using F = JbaField;
  // There is no default case, so a JbaField added to the enumeration but left out here can be
  // reported by switch-coverage warnings instead of silently resolving to nothing.
  switch (f) {
    // Use TextField or IntField according to the member's kind. Every field the rows substitute
    // into %s is a text field.
    case F::ipAddress: return TextField(r.ipAddress);
    case F::infoList: return IntField(r.infoList);
    case F::infoSetList: return IntField(r.infoSetList);
    case F::manageType: return IntField(r.manageType);
    case F::userSetting: return IntField(r.userSetting);
    case F::userIDList: return IntField(r.userIDList);
    case F::userID: return TextField(r.userID);
    case F::domain: return TextField(r.domain);
    case F::userPassword: return TextField(r.userPassword);
    case F::accountID: return TextField(r.accountID);
    case F::storageID: return TextField(r.storageID);
    case F::storagePassword: return TextField(r.storagePassword);
    case F::userInput: return IntField(r.userInput);
    case F::adminUserSetting: return IntField(r.adminUserSetting);
    case F::adminUserIDList: return IntField(r.adminUserIDList);
    case F::adminUserID: return TextField(r.adminUserID);
    case F::adminDomain: return TextField(r.adminDomain);
    case F::adminUserPassword: return TextField(r.adminUserPassword);
    case F::adminAccountID: return TextField(r.adminAccountID);
    case F::adminStorageID: return TextField(r.adminStorageID);
    case F::adminStoragePassword: return TextField(r.adminStoragePassword);
    case F::adminUserInput: return IntField(r.adminUserInput);
    case F::inputAuth: return IntField(r.inputAuth);
    case F::inputStorage: return IntField(r.inputStorage);
    case F::inputStorageID: return TextField(r.inputStorageID);
    case F::inputStoragePassword: return TextField(r.inputStoragePassword);
    case F::inputUserID: return TextField(r.inputUserID);
    case F::inputDomain: return TextField(r.inputDomain);
    case F::inputUserPassword: return TextField(r.inputUserPassword);
    case F::inputAccountID: return TextField(r.inputAccountID);
    // This field is numeric although it comes from a text key; common row 12 compares it with
    // JBAUserNameNotExist.
    case F::userIDAbsent: return IntField(r.userIDAbsent);
    case F::StdUserName: return TextField(job.StdUserName);
    case F::StdJBAUserName: return TextField(job.StdJBAUserName);
    case F::StdDocumentName: return TextField(job.StdDocumentName);
    case F::HostNameStr: return TextField(job.HostNameStr);
    case F::StdNUpInfo: return TextField(job.StdNUpInfo);
    case F::None: break;
  }
  // Reached for None, and for any value outside the enumeration.
  return {};
}

// One attribute line: its format and the parameters it takes. A value line
// is quote, value, quote and the line end; a literal or empty value line is
// quote, quote and the line end. CR LF ends come from parameters, LF ends
// from the format's own "\n".
struct AttrForm {
  // A printf-style format; each %c and %s takes the next entry of params, in order.
  const char* format;
  // The forms below list only the leading entries; std::array aggregate initialisation leaves the
  // remaining slots at Para's zero value.
  std::array<Para, kMaxRowParams> params;
};
// Matches %c %s %c %c %c: opening quote, value, closing quote, CR, LF.
constexpr std::array<Para, kMaxRowParams> kValueCrLf{Para::DQ, Para::Value, Para::DQ, Para::CR, Para::LF};
// Only the two quotes around the value come from parameters; the line ends with the format's own
// "\n", with no CR.
constexpr std::array<Para, kMaxRowParams> kValueLf{Para::DQ, Para::Value, Para::DQ};
// For forms with no %s: both quotes are %c, followed by CR and LF, four conversions in all.
constexpr std::array<Para, kMaxRowParams> kQuotesCrLf{Para::DQ, Para::DQ, Para::CR, Para::LF};
// Only the two quotes; the format writes the LF.
constexpr std::array<Para, kMaxRowParams> kQuotesLf{Para::DQ, Para::DQ};

// The host, user, address and number-up forms end in a bare LF, while the authentication forms end
// in CR LF unless their name says Lf.
constexpr AttrForm kCNAM{"@PJL SET JOBATTR=%c@CNAM=%s%c\n", kValueLf};
// Common rows 1 and 2 test NonEmpty and Empty of HostNameStr, so exactly one of their tests holds
// and the line carries either the host or the fixed name.
constexpr AttrForm kCNAMUnknownHost{"@PJL SET JOBATTR=%c@CNAM=UnknownHost%c\n", kQuotesLf};
constexpr AttrForm kLUNA{"@PJL SET JOBATTR=%c@LUNA=%s%c\n", kValueLf};
// Common rows 3 and 4 split the same way on StdUserName.
constexpr AttrForm kLUNAUnknownUser{"@PJL SET JOBATTR=%c@LUNA=UnknownUser%c\n", kQuotesLf};
constexpr AttrForm kHOAD{"@PJL SET JOBATTR=%c@HOAD=%s%c\n", kValueLf};
constexpr AttrForm kNLPP{"@PJL SET JOBATTR=%c@NLPP=%s%c\n", kValueLf};
// The user-name line. Rows fill it from StdJBAUserName, the typed user ID or the input user ID,
// depending on the setting branch.
constexpr AttrForm kJOAU{"@PJL SET JOBATTR=%c@JOAU=%s%c%c%c", kValueCrLf};
// LF-only UnknownUser. The login-user rows use it under a billing selection or Case_8, and the
// input-storage rows use it unconditionally.
constexpr AttrForm kJOAUUnknownUserLf{"@PJL SET JOBATTR=%c@JOAU=UnknownUser%c\n", kQuotesLf};
// CR LF UnknownUser, used by the input-authentication rows when the input user ID is empty or the
// set is Case_8.
constexpr AttrForm kJOAUUnknownUser{"@PJL SET JOBATTR=%c@JOAU=UnknownUser%c%c%c", kQuotesCrLf};
// The password line, filled from a password field read by
// GetTicketPasswordStringConvertedToEncryption.
constexpr AttrForm kJOEP{"@PJL SET JOBATTR=%c@JOEP=%s%c%c%c", kValueCrLf};
// Each JOEP value row has a twin with the same tests except Empty instead of NonEmpty on the
// password, so at most one of each pair matches. For example, admin rows 7 and 8, or common rows
// 14 and 15.
constexpr AttrForm kJOEPEmpty{"@PJL SET JOBATTR=%c@JOEP=%c%c%c", kQuotesCrLf};
// The LF-only empty password of the input-storage rows, each placed right after a
// kJOAUUnknownUserLf row (admin 32 and 33, common 38 and 39).
constexpr AttrForm kJOEPEmptyLf{"@PJL SET JOBATTR=%c@JOEP=%c\n", kQuotesLf};
constexpr AttrForm kJOAD{"@PJL SET JOBATTR=%c@JOAD=%s%c%c%c", kValueCrLf};
// Admin rows 12 and 13 and common rows 19 and 20 split on whether the account ID is empty. The
// input rows fall back to the empty form for Case_8, for an empty input account ID, and for
// storage input when infoList is set.
constexpr AttrForm kDAID{"@PJL SET JOBATTR=%c@DAID=%s%c%c%c", kValueCrLf};
constexpr AttrForm kDAIDEmpty{"@PJL SET JOBATTR=%c@DAID=%c%c%c", kQuotesCrLf};
// The storage ID; the matching ACEP rows also require it to be non-empty.
constexpr AttrForm kACID{"@PJL SET JOBATTR=%c@ACID=%s%c%c%c", kValueCrLf};
// The document name. Common row 37 tests only NonEmpty(StdDocumentName), with no manage-type test,
// while the admin rows 15 and 31 add admin tests.
constexpr AttrForm kACNA{"@PJL SET JOBATTR=%c@ACNA=%s%c%c%c", kValueCrLf};
constexpr AttrForm kACEP{"@PJL SET JOBATTR=%c@ACEP=%s%c%c%c", kValueCrLf};
// Paired with kACEP on Empty versus NonEmpty of the storage password, with a non-empty storage ID
// required by both.
constexpr AttrForm kACEPEmpty{"@PJL SET JOBATTR=%c@ACEP=%c%c%c", kQuotesCrLf};

using F = JbaField;
using Conds = std::array<ConditionDefinition<F>, kMaxRowTests>;

// One row: an attribute form, the field it substitutes (if any), the tests.
constexpr RowDefinition<F> Row(const AttrForm& form, F value, const Conds& conds) {
  // Takes the form's format pointer and a copy of its params, so many rows can share one form.
  return {form.format, value, form.params, conds};
}
// Rows whose form has no %s pass F::None.
constexpr RowDefinition<F> Row(const AttrForm& form, const Conds& conds) { return Row(form, F::None, conds); }

// Shorthands for the tests that recur in every row.
constexpr ConditionDefinition<F> kAdmin = Eq(F::manageType, JBAModeListAdmin);
// manageType selects the admin or user branch. Every admin row tests kAdmin, while common rows
// 1-6, 12 and 37 skip kUser and so can hold in either branch.
constexpr ConditionDefinition<F> kUser = Eq(F::manageType, JBAModeListUser);
// Within a branch, the setting radio (kAdminSetting, kUserSetting) and the input radio
// (kAdminInput, kUserInput) select two separate groups of rows.
constexpr ConditionDefinition<F> kAdminSetting = Eq(F::adminUserSetting, OptionUserInputTypeSelectedAdmin);
constexpr ConditionDefinition<F> kUserSetting = Eq(F::userSetting, OptionUserInputTypeSelected);
constexpr ConditionDefinition<F> kAdminInput = Eq(F::adminUserInput, 1);
constexpr ConditionDefinition<F> kUserInput = Eq(F::userInput, 1);
// Inside the input group, kInputAuth rows write the user, password, domain and account lines, and
// kInputStorage rows write the storage ID and password plus fixed UnknownUser, empty-password and
// empty-DAID lines.
constexpr ConditionDefinition<F> kInputAuth = Eq(F::inputAuth, 1);
constexpr ConditionDefinition<F> kInputStorage = Eq(F::inputStorage, 1);
// For Case_8 the input-authentication rows replace typed values with fixed ones: UnknownUser for
// JOAU, an empty JOEP and an empty DAID (admin rows 19, 22 and 27; common rows 25, 28 and 33).
constexpr ConditionDefinition<F> kCase8 = Eq(F::infoSetList, Case_8);
// kNotCase8 guards the rows that write typed input values and the login rows for billing,
// user-account and all selections, so a Case_8 row and a value row for the same line never both
// match.
constexpr ConditionDefinition<F> kNotCase8 = Ne(F::infoSetList, Case_8);

// JBAFmtTableAdmin, written first.
constexpr RowDefinition<F> kJBAFmtTableAdminRowsData[kJBAFmtTableAdminRows] = {
    /* 1 */ Row(kJOAU, F::StdJBAUserName, {kAdmin, kAdminSetting, Eq(F::adminUserIDList, OptionComInUserTypeUseLoginAdmin), NonEmpty(F::StdUserName), Eq(F::infoList, JBAInfoListNotExist)}),
    /* 2 */ Row(kJOAUUnknownUserLf, {kAdmin, kAdminSetting, Eq(F::adminUserIDList, OptionComInUserTypeUseLoginAdmin), Eq(F::infoList, JBAInfoListBillingSelect), kNotCase8}),
    /* 3 */ Row(kJOAU, F::StdJBAUserName, {kAdmin, kAdminSetting, Eq(F::adminUserIDList, OptionComInUserTypeUseLoginAdmin), NonEmpty(F::StdUserName), Eq(F::infoList, JBAInfoListUserAccntSelect), kNotCase8}),
    /* 4 */ Row(kJOAU, F::StdJBAUserName, {kAdmin, kAdminSetting, Eq(F::adminUserIDList, OptionComInUserTypeUseLoginAdmin), NonEmpty(F::StdUserName), Eq(F::infoList, JBAInfoListAllSelect), kNotCase8}),
    /* 5 */ Row(kJOAUUnknownUserLf, {kAdmin, kAdminSetting, Eq(F::adminUserIDList, OptionComInUserTypeUseLoginAdmin), Ne(F::infoList, JBAInfoListNotExist), kCase8}),
    /* 6 */ Row(kJOAU, F::adminUserID, {kAdmin, kAdminSetting, Eq(F::adminUserIDList, OptionComInUserTypeEnterNameAdmin), NonEmpty(F::adminUserID)}),
    /* 7 */ Row(kJOEP, F::adminUserPassword, {kAdmin, kAdminSetting, Eq(F::adminUserIDList, OptionComInUserTypeUseLoginAdmin), NonEmpty(F::StdUserName), NonEmpty(F::adminUserPassword)}),
    /* 8 */ Row(kJOEPEmpty, {kAdmin, kAdminSetting, Eq(F::adminUserIDList, OptionComInUserTypeUseLoginAdmin), NonEmpty(F::StdUserName), Empty(F::adminUserPassword)}),
    /* 9 */ Row(kJOEP, F::adminUserPassword, {kAdmin, kAdminSetting, Eq(F::adminUserIDList, OptionComInUserTypeEnterNameAdmin), NonEmpty(F::adminUserID), NonEmpty(F::adminUserPassword)}),
    /* 10 */ Row(kJOEPEmpty, {kAdmin, kAdminSetting, Eq(F::adminUserIDList, OptionComInUserTypeEnterNameAdmin), NonEmpty(F::adminUserID), Empty(F::adminUserPassword)}),
    /* 11 */ Row(kJOAD, F::adminDomain, {kAdmin, kAdminSetting, NonEmpty(F::adminDomain)}),
    /* 12 */ Row(kDAID, F::adminAccountID, {kAdmin, kAdminSetting, NonEmpty(F::adminAccountID)}),
    /* 13 */ Row(kDAIDEmpty, {kAdmin, kAdminSetting, Empty(F::adminAccountID)}),
    /* 14 */ Row(kACID, F::adminStorageID, {kAdmin, kAdminSetting, NonEmpty(F::adminStorageID)}),
    /* 15 */ Row(kACNA, F::StdDocumentName, {kAdmin, kAdminSetting, NonEmpty(F::StdDocumentName)}),
    /* 16 */ Row(kACEP, F::adminStoragePassword, {kAdmin, kAdminSetting, NonEmpty(F::adminStorageID), NonEmpty(F::adminStoragePassword)}),
    /* 17 */ Row(kACEPEmpty, {kAdmin, kAdminSetting, NonEmpty(F::adminStorageID), Empty(F::adminStoragePassword)}),
    /* 18 */ Row(kJOAU, F::inputUserID, {kAdmin, kAdminInput, kInputAuth, NonEmpty(F::inputUserID), kNotCase8}),
    /* 19 */ Row(kJOAUUnknownUser, {kAdmin, kAdminInput, kInputAuth, kCase8}),
    /* 20 */ Row(kJOAUUnknownUser, {kAdmin, kAdminInput, kInputAuth, Empty(F::inputUserID), kNotCase8}),
    /* 21 */ Row(kJOEP, F::inputUserPassword, {kAdmin, kAdminInput, kInputAuth, NonEmpty(F::inputUserID), NonEmpty(F::inputUserPassword), kNotCase8}),
    /* 22 */ Row(kJOEPEmpty, {kAdmin, kAdminInput, kInputAuth, kCase8}),
    /* 23 */ Row(kJOEPEmpty, {kAdmin, kAdminInput, kInputAuth, Empty(F::inputUserPassword), NonEmpty(F::inputUserID), kNotCase8}),
    /* 24 */ Row(kJOEPEmpty, {kAdmin, kAdminInput, kInputAuth, Empty(F::inputUserID), kNotCase8}),
    /* 25 */ Row(kJOAD, F::inputDomain, {kAdmin, kAdminInput, kInputAuth, NonEmpty(F::inputDomain)}),
    /* 26 */ Row(kDAID, F::inputAccountID, {kAdmin, kAdminInput, kInputAuth, NonEmpty(F::inputAccountID), kNotCase8}),
    /* 27 */ Row(kDAIDEmpty, {kAdmin, kAdminInput, kInputAuth, NonEmpty(F::inputAccountID), kCase8}),
    /* 28 */ Row(kDAIDEmpty, {kAdmin, kAdminInput, kInputAuth, Empty(F::inputAccountID)}),
    /* 29 */ Row(kDAIDEmpty, {kAdmin, kAdminInput, kInputStorage, Ne(F::infoList, JBAInfoListNotExist)}),
    /* 30 */ Row(kACID, F::inputStorageID, {kAdmin, kAdminInput, kInputStorage, NonEmpty(F::inputStorageID)}),
    /* 31 */ Row(kACNA, F::StdDocumentName, {kAdmin, kAdminInput, NonEmpty(F::StdDocumentName)}),
    /* 32 */ Row(kJOAUUnknownUserLf, {kAdmin, kAdminInput, kInputStorage}),
    /* 33 */ Row(kJOEPEmptyLf, {kAdmin, kAdminInput, kInputStorage}),
    /* 34 */ Row(kACEP, F::inputStoragePassword, {kAdmin, kAdminInput, kInputStorage, NonEmpty(F::inputStorageID), NonEmpty(F::inputStoragePassword)}),
    /* 35 */ Row(kACEPEmpty, {kAdmin, kAdminInput, kInputStorage, NonEmpty(F::inputStorageID), Empty(F::inputStoragePassword)}),
};

// JBAFmtTableCommon, written second.
constexpr RowDefinition<F> kJBAFmtTableCommonRowsData[kJBAFmtTableCommonRows] = {
    /* 1 */ Row(kCNAM, F::HostNameStr, {NonEmpty(F::HostNameStr)}),
    /* 2 */ Row(kCNAMUnknownHost, {Empty(F::HostNameStr)}),
    /* 3 */ Row(kLUNA, F::StdUserName, {NonEmpty(F::StdUserName)}),
    /* 4 */ Row(kLUNAUnknownUser, {Empty(F::StdUserName)}),
    /* 5 */ Row(kHOAD, F::ipAddress, {NonEmpty(F::ipAddress)}),
    /* 6 */ Row(kNLPP, F::StdNUpInfo, {NonEmpty(F::StdNUpInfo)}),
    /* 7 */ Row(kJOAU, F::StdJBAUserName, {kUser, kUserSetting, Eq(F::userIDList, OptionComInUserTypeUseLogin), NonEmpty(F::StdUserName), Eq(F::infoList, JBAInfoListNotExist)}),
    /* 8 */ Row(kJOAUUnknownUserLf, {kUser, kUserSetting, Eq(F::userIDList, OptionComInUserTypeUseLogin), Eq(F::infoList, JBAInfoListBillingSelect), kNotCase8}),
    /* 9 */ Row(kJOAU, F::StdJBAUserName, {kUser, kUserSetting, Eq(F::userIDList, OptionComInUserTypeUseLogin), NonEmpty(F::StdUserName), Eq(F::infoList, JBAInfoListUserAccntSelect), kNotCase8}),
    /* 10 */ Row(kJOAU, F::StdJBAUserName, {kUser, kUserSetting, Eq(F::userIDList, OptionComInUserTypeUseLogin), NonEmpty(F::StdUserName), Eq(F::infoList, JBAInfoListAllSelect), kNotCase8}),
    /* 11 */ Row(kJOAUUnknownUserLf, {kUser, kUserSetting, Eq(F::userIDList, OptionComInUserTypeUseLogin), Ne(F::infoList, JBAInfoListNotExist), kCase8}),
    /* 12 */ Row(kJOAU, F::StdJBAUserName, {Eq(F::userIDAbsent, JBAUserNameNotExist)}),
    /* 13 */ Row(kJOAU, F::userID, {kUser, kUserSetting, Eq(F::userIDList, OptionComInUserTypeEnterName), NonEmpty(F::userID)}),
    /* 14 */ Row(kJOEP, F::userPassword, {kUser, kUserSetting, Eq(F::userIDList, OptionComInUserTypeUseLogin), NonEmpty(F::StdUserName), NonEmpty(F::userPassword)}),
    /* 15 */ Row(kJOEPEmpty, {kUser, kUserSetting, Eq(F::userIDList, OptionComInUserTypeUseLogin), NonEmpty(F::StdUserName), Empty(F::userPassword)}),
    /* 16 */ Row(kJOEP, F::userPassword, {kUser, kUserSetting, Eq(F::userIDList, OptionComInUserTypeEnterName), NonEmpty(F::userID), NonEmpty(F::userPassword)}),
    /* 17 */ Row(kJOEPEmpty, {kUser, kUserSetting, Eq(F::userIDList, OptionComInUserTypeEnterName), NonEmpty(F::userID), Empty(F::userPassword)}),
    /* 18 */ Row(kJOAD, F::domain, {kUser, kUserSetting, NonEmpty(F::domain)}),
    /* 19 */ Row(kDAID, F::accountID, {kUser, kUserSetting, NonEmpty(F::accountID)}),
    /* 20 */ Row(kDAIDEmpty, {kUser, kUserSetting, Empty(F::accountID)}),
    /* 21 */ Row(kACID, F::storageID, {kUser, kUserSetting, NonEmpty(F::storageID)}),
    /* 22 */ Row(kACEP, F::storagePassword, {kUser, kUserSetting, NonEmpty(F::storageID), NonEmpty(F::storagePassword)}),
    /* 23 */ Row(kACEPEmpty, {kUser, kUserSetting, NonEmpty(F::storageID), Empty(F::storagePassword)}),
    /* 24 */ Row(kJOAU, F::inputUserID, {kUser, kUserInput, kInputAuth, NonEmpty(F::inputUserID), kNotCase8}),
    /* 25 */ Row(kJOAUUnknownUser, {kUser, kUserInput, kInputAuth, kCase8}),
    /* 26 */ Row(kJOAUUnknownUser, {kUser, kUserInput, kInputAuth, Empty(F::inputUserID), kNotCase8}),
    /* 27 */ Row(kJOEP, F::inputUserPassword, {kUser, kUserInput, kInputAuth, NonEmpty(F::inputUserID), NonEmpty(F::inputUserPassword), kNotCase8}),
    /* 28 */ Row(kJOEPEmpty, {kUser, kUserInput, kInputAuth, kCase8}),
    /* 29 */ Row(kJOEPEmpty, {kUser, kUserInput, kInputAuth, Empty(F::inputUserPassword), NonEmpty(F::inputUserID), kNotCase8}),
    /* 30 */ Row(kJOEPEmpty, {kUser, kUserInput, kInputAuth, Empty(F::inputUserID), kNotCase8}),
    /* 31 */ Row(kJOAD, F::inputDomain, {kUser, kUserInput, kInputAuth, NonEmpty(F::inputDomain)}),
    /* 32 */ Row(kDAID, F::inputAccountID, {kUser, kUserInput, kInputAuth, NonEmpty(F::inputAccountID), kNotCase8}),
    /* 33 */ Row(kDAIDEmpty, {kUser, kUserInput, kInputAuth, NonEmpty(F::inputAccountID), kCase8}),
    /* 34 */ Row(kDAIDEmpty, {kUser, kUserInput, kInputAuth, Empty(F::inputAccountID)}),
    /* 35 */ Row(kDAIDEmpty, {kUser, kUserInput, kInputStorage, Ne(F::infoList, JBAInfoListNotExist)}),
    /* 36 */ Row(kACID, F::inputStorageID, {kUser, kUserInput, kInputStorage, NonEmpty(F::inputStorageID)}),
    /* 37 */ Row(kACNA, F::StdDocumentName, {NonEmpty(F::StdDocumentName)}),
    /* 38 */ Row(kJOAUUnknownUserLf, {kUser, kUserInput, kInputStorage}),
    /* 39 */ Row(kJOEPEmptyLf, {kUser, kUserInput, kInputStorage}),
    /* 40 */ Row(kACEP, F::inputStoragePassword, {kUser, kUserInput, kInputStorage, NonEmpty(F::inputStorageID), NonEmpty(F::inputStoragePassword)}),
    /* 41 */ Row(kACEPEmpty, {kUser, kUserInput, kInputStorage, NonEmpty(F::inputStorageID), Empty(F::inputStoragePassword)}),
};

// Must equal the number of entries JBAticketDataCommon lists. std::array value-initialises any
// missing trailing entries without complaint, while one entry too many fails to compile.
constexpr size_t kJBAticketDataCommonRows = 25;
// The same rule applies to the nine entries of JBAticketDataAdmin.
constexpr size_t kJBAticketDataAdminRows = 9;

// JBAticketDataCommon (legacy mode) or JBAticketDataCommonForUTF8: the UTF-8
// table reads userID, storageID, inputStorageID and inputUserID with the
// UTF-8 reader. Besides the record it fills the number-up and layout texts.
std::array<TicketDataEntry, kJBAticketDataCommonRows> JBAticketDataCommon(FilterJob& job, bool utf8) {
  // Only the user and storage IDs switch readers by mode. The address, domains and account IDs
  // always use the legacy reader, and passwords always use the encryption reader.
  XpjlOptionJBA& r = job.xpjlOptionJBA;
  const TicketReader text = GetTicketStringConvertedToPrtLang;
  // In legacy mode both readers are the same function, so utf8 changes nothing but the fields read
  // through textUtf8.
  const TicketReader textUtf8 = utf8 ? GetTicketStringConvertedToPrtLangForUTF8 : GetTicketStringConvertedToPrtLang;
  const TicketReader password = GetTicketPasswordStringConvertedToEncryption;
  const TicketReader integer = GetTicketInteger;
  // The userID key is read twice: CheckTicketKey sets userIDAbsent and the text reader fills
  // userID. Text values that go between quotes carry PjlValueRule::Quoted; password entries do
  // not.
  return {{
      TicketText(keys::kJBAIPAddressStringTicket, r.ipAddress, text, PjlValueRule::Quoted),
      TicketInt(keys::kJBAInfoListTicketKey, r.infoList, integer),
      TicketInt(keys::kJBAInfoSetListTicketKey, r.infoSetList, integer),
      TicketText<10>("number-up", job.StdNUpInfo, GetNumberUpTicketString),
      TicketText<10>("com.apple.print.PrintSettings.PMLayoutRows..n.", job.StdLayoutRowInfo, text),
      TicketText<10>("com.apple.print.PrintSettings.PMLayoutColumns..n.", job.StdLayoutColumnInfo, text),
      TicketInt(keys::kJBAManageTypeListTicketKey, r.manageType, integer),
      TicketInt(keys::kJBAUserSettingRadioBtnTicket, r.userSetting, integer),
      TicketInt(keys::kJBAUserIDListCtrlTicket, r.userIDList, integer),
      TicketInt(keys::kJBAUserIDTextEditTicket, r.userIDAbsent, CheckTicketKey),
      TicketText(keys::kJBAUserIDTextEditTicket, r.userID, textUtf8, PjlValueRule::Quoted),
      TicketText(keys::kJBAUserPasswordTextEditTicket, r.userPassword, password),
      TicketText(keys::kJBADomainNameTextEditTicket, r.domain, text, PjlValueRule::Quoted),
      TicketText(keys::kJBAInputDomainNameTextEditTicket, r.inputDomain, text, PjlValueRule::Quoted),
      TicketText(keys::kJBAAccountIDTextEditTicket, r.accountID, text, PjlValueRule::Quoted),
      TicketText(keys::kJBAStorageIDTextEditTicket, r.storageID, textUtf8, PjlValueRule::Quoted),
      TicketText(keys::kJBAStoragePasswordTextEditTicket, r.storagePassword, password),
      TicketInt(keys::kJBAUserInputRadioBtnTicket, r.userInput, integer),
      TicketInt(keys::kJBAInputAuthRadioBtnTicketKey, r.inputAuth, integer),
      TicketInt(keys::kJBAInputStrgRadioBtnTicketKey, r.inputStorage, integer),
      TicketText(keys::kJBAInputStorageIDTextEditTicket, r.inputStorageID, textUtf8, PjlValueRule::Quoted),
      TicketText(keys::kJBAInputStoragePasswordTextEditTicket, r.inputStoragePassword, password),
      TicketText(keys::kJBAInputUserIDTextEditTicket, r.inputUserID, textUtf8, PjlValueRule::Quoted),
      TicketText(keys::kJBAInputUserPasswordTextEditTicket, r.inputUserPassword, password),
      TicketText(keys::kJBAInputAccountIDTextEditTicket, r.inputAccountID, text, PjlValueRule::Quoted),
  }};
}

// JBAticketDataAdmin (legacy mode) or JBAticketDataAdminForUTF8: the UTF-8
// table reads adminUserID and adminStorageID with the UTF-8 reader.
std::array<TicketDataEntry, kJBAticketDataAdminRows> JBAticketDataAdmin(FilterJob& job, bool utf8) {
  XpjlOptionJBA& r = job.xpjlOptionJBA;
  const TicketReader text = GetTicketStringConvertedToPrtLang;
  // The admin user and storage IDs switch readers, while the admin domain and account ID stay on
  // the legacy reader.
  const TicketReader textUtf8 = utf8 ? GetTicketStringConvertedToPrtLangForUTF8 : GetTicketStringConvertedToPrtLang;
  const TicketReader password = GetTicketPasswordStringConvertedToEncryption;
  const TicketReader integer = GetTicketInteger;
  return {{
      TicketInt(keys::kJBAAdminUserSettingRadioBtnTicket, r.adminUserSetting, integer),
      TicketInt(keys::kJBAAdminUserIDListCtrlTicket, r.adminUserIDList, integer),
      TicketText(keys::kJBAAdminUserIDTextEditTicket, r.adminUserID, textUtf8, PjlValueRule::Quoted),
      TicketText(keys::kJBAAdminDomainNameTextEditTicket, r.adminDomain, text, PjlValueRule::Quoted),
      TicketText(keys::kJBAAdminUserPasswordTextEditTicket, r.adminUserPassword, password),
      TicketText(keys::kJBAAdminAccountIDTextEditTicket, r.adminAccountID, text, PjlValueRule::Quoted),
      TicketText(keys::kJBAAdminStorageIDTextEditTicket, r.adminStorageID, textUtf8, PjlValueRule::Quoted),
      TicketText(keys::kJBAAdminStoragePasswordTextEditTicket, r.adminStoragePassword, password),
      TicketInt(keys::kJBAAdminUserInputRadioBtnTicket, r.adminUserInput, integer),
  }};
}

}  // namespace

void JBAInializeDescriptionTableFromFilter(FilterJob& job) {
  JBATables& t = job.jbaTables;
  // Both tables are bound before their results are combined, so the common table is bound even
  // when the admin table fails.
  const bool admin = BindRows(job, kJBAFmtTableAdminRowsData, ResolveJBA, t.adminRows, t.JBAFmtTableAdmin);
  const bool common = BindRows(job, kJBAFmtTableCommonRowsData, ResolveJBA, t.commonRows, t.JBAFmtTableCommon);
  // bound is true only when both tables bound.
  t.bound = admin && common;
}

void JBAGetTicketFromPDE(FilterJob& job) {
  // Common entries are read before admin ones, and both tables take the job's utf8Mode.
  const auto common = JBAticketDataCommon(job, job.utf8Mode);
  // The count is narrowed to int for GetTicketFromArray; the tables hold 25 and 9 entries.
  GetTicketFromArray(job.options, common.data(), static_cast<int>(common.size()));
  const auto admin = JBAticketDataAdmin(job, job.utf8Mode);
  GetTicketFromArray(job.options, admin.data(), static_cast<int>(admin.size()));
}

void JBAOutputXPJLCommandFromFilter(FilterJob& job) {
  JBATables& t = job.jbaTables;
  // The admin rows go out first, then the common ones. The counts are the same constants that size
  // the row data arrays.
  OutputXPJLCommandFromArray(job.output, t.JBAFmtTableAdmin, kJBAFmtTableAdminRows);
  // A marker between the two tables goes to the error stream, not to the job output.
  fputs("########JBAFmtTableCommon  start ....\n", job.output.err);
  OutputXPJLCommandFromArray(job.output, t.JBAFmtTableCommon, kJBAFmtTableCommonRows);
}

}  // namespace kq
