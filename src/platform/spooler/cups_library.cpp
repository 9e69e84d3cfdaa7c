// libcups, opened when the print spooler is first asked something rather
// than when the program starts: the library and the thirty libraries behind
// it (TLS, Kerberos, D-Bus, ...) would take several times the program's own
// start-up, and most runs never print. The program is not linked with it;
// the libcups calls of the spooler land here and go on to the library, which
// is opened on the first of them. Without the library (not installed) every
// call fails as a spooler that cannot be reached.
#include "platform/spooler/cups_library.h"

#include "platform/libraries/shared_library.h"
#include "platform/terminal/locale_choice.h"

namespace {

constexpr const char* LIBRARY_NAME = "libcups.so.2";

// The password callback set before the library was opened, handed to it when
// it is.
cups_password_cb2_t passwordCallback = nullptr;
void* passwordData = nullptr;
bool passwordCallbackSet = false;

bool libraryLooked = false;

void* openCups() {
    libraryLooked = true;
    chooseCharsetLocaleOnce();  // the library takes its charset from it
    void* handle = openSharedLibrary(LIBRARY_NAME);
    decltype(&cupsSetPasswordCB2) set = nullptr;
    if (passwordCallbackSet) lookUpSymbol(handle, "cupsSetPasswordCB2", set);
    if (set != nullptr) set(passwordCallback, passwordData);
    return handle;
}

// Opened at the first call.
void* library() {
    static void* const handle = openCups();
    return handle;
}

// The library's function of that name, or null.
template <typename Function>
Function* real(Function*, const char* name) {
    Function* function = nullptr;
    lookUpSymbol(library(), name, function);
    return function;
}

// Calls the library's function, or gives the failure without it. OWN is this
// file's function of the same name: it gives the type, and one looked-up
// pointer for each function (two of the same type must not share one).
template <auto OWN, typename Result, typename... Arguments>
Result forward(const char* name, Result failure, Arguments... arguments) {
    static const auto function = real(OWN, name);
    return function != nullptr ? function(arguments...) : failure;
}

template <auto OWN, typename... Arguments>
void forwardVoid(const char* name, Arguments... arguments) {
    static const auto function = real(OWN, name);
    if (function != nullptr) function(arguments...);
}

}  // namespace

ipp_status_t cupsLastError(void) {
    return forward<&cupsLastError>("cupsLastError", IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
}

const char* cupsServer(void) { return forward<&cupsServer>("cupsServer", static_cast<const char*>(nullptr)); }

int ippPort(void) { return forward<&ippPort>("ippPort", 631); }

http_encryption_t cupsEncryption(void) {
    return forward<&cupsEncryption>("cupsEncryption", HTTP_ENCRYPTION_IF_REQUESTED);
}

http_t* httpConnect2(const char* host, int port, http_addrlist_t* addrlist, int family, http_encryption_t encryption,
                     int blocking, int msec, int* cancel) {
    return forward<&httpConnect2>("httpConnect2", static_cast<http_t*>(nullptr), host, port, addrlist, family,
                                  encryption, blocking, msec, cancel);
}

void httpClose(http_t* http) { forwardVoid<&httpClose>("httpClose", http); }

void httpSetTimeout(http_t* http, double timeout, http_timeout_cb_t cb, void* user_data) {
    forwardVoid<&httpSetTimeout>("httpSetTimeout", http, timeout, cb, user_data);
}

cups_dest_t* cupsGetNamedDest(http_t* http, const char* name, const char* instance) {
    return forward<&cupsGetNamedDest>("cupsGetNamedDest", static_cast<cups_dest_t*>(nullptr), http, name, instance);
}

void cupsFreeDests(int num_dests, cups_dest_t* dests) {
    forwardVoid<&cupsFreeDests>("cupsFreeDests", num_dests, dests);
}

const char* cupsGetOption(const char* name, int num_options, cups_option_t* options) {
    return forward<&cupsGetOption>("cupsGetOption", static_cast<const char*>(nullptr), name, num_options, options);
}

int cupsCreateJob(http_t* http, const char* name, const char* title, int num_options, cups_option_t* options) {
    return forward<&cupsCreateJob>("cupsCreateJob", 0, http, name, title, num_options, options);
}

http_status_t cupsStartDocument(http_t* http, const char* name, int job_id, const char* docname, const char* format,
                                int last_document) {
    return forward<&cupsStartDocument>("cupsStartDocument", HTTP_STATUS_ERROR, http, name, job_id, docname, format,
                                       last_document);
}

http_status_t cupsWriteRequestData(http_t* http, const char* buffer, size_t length) {
    return forward<&cupsWriteRequestData>("cupsWriteRequestData", HTTP_STATUS_ERROR, http, buffer, length);
}

ipp_status_t cupsFinishDocument(http_t* http, const char* name) {
    return forward<&cupsFinishDocument>("cupsFinishDocument", IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, http, name);
}

ipp_status_t cupsCancelJob2(http_t* http, const char* name, int job_id, int purge) {
    return forward<&cupsCancelJob2>("cupsCancelJob2", IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, http, name, job_id, purge);
}

int cupsGetJobs2(http_t* http, cups_job_t** jobs, const char* name, int myjobs, int whichjobs) {
    return forward<&cupsGetJobs2>("cupsGetJobs2", -1, http, jobs, name, myjobs, whichjobs);
}

void cupsFreeJobs(int num_jobs, cups_job_t* jobs) { forwardVoid<&cupsFreeJobs>("cupsFreeJobs", num_jobs, jobs); }

http_uri_status_t httpAssembleURI(http_uri_coding_t encoding, char* uri, int urilen, const char* scheme,
                                  const char* username, const char* host, int port, const char* resource) {
    return forward<&httpAssembleURI>("httpAssembleURI", HTTP_URI_STATUS_BAD_ARGUMENTS, encoding, uri, urilen, scheme,
                                     username, host, port, resource);
}

ipp_t* ippNewRequest(ipp_op_t op) { return forward<&ippNewRequest>("ippNewRequest", static_cast<ipp_t*>(nullptr), op); }

ipp_attribute_t* ippAddString(ipp_t* ipp, ipp_tag_t group, ipp_tag_t value_tag, const char* name, const char* language,
                              const char* value) {
    return forward<&ippAddString>("ippAddString", static_cast<ipp_attribute_t*>(nullptr), ipp, group, value_tag, name,
                                  language, value);
}

ipp_attribute_t* ippAddStrings(ipp_t* ipp, ipp_tag_t group, ipp_tag_t value_tag, const char* name, int num_values,
                               const char* language, const char* const* values) {
    return forward<&ippAddStrings>("ippAddStrings", static_cast<ipp_attribute_t*>(nullptr), ipp, group, value_tag, name,
                                   num_values, language, values);
}

ipp_t* cupsDoRequest(http_t* http, ipp_t* request, const char* resource) {
    return forward<&cupsDoRequest>("cupsDoRequest", static_cast<ipp_t*>(nullptr), http, request, resource);
}

ipp_attribute_t* ippFindAttribute(ipp_t* ipp, const char* name, ipp_tag_t value_tag) {
    return forward<&ippFindAttribute>("ippFindAttribute", static_cast<ipp_attribute_t*>(nullptr), ipp, name, value_tag);
}

int ippGetCount(ipp_attribute_t* attr) { return forward<&ippGetCount>("ippGetCount", 0, attr); }

int ippGetInteger(ipp_attribute_t* attr, int element) {
    return forward<&ippGetInteger>("ippGetInteger", 0, attr, element);
}

const char* ippGetString(ipp_attribute_t* attr, int element, const char** language) {
    return forward<&ippGetString>("ippGetString", static_cast<const char*>(nullptr), attr, element, language);
}

void ippDelete(ipp_t* ipp) { forwardVoid<&ippDelete>("ippDelete", ipp); }

// Kept until the library is opened; handed to it at once once it is.
void cupsSetPasswordCB2(cups_password_cb2_t cb, void* user_data) {
    passwordCallback = cb;
    passwordData = user_data;
    passwordCallbackSet = true;
    if (libraryLooked) forwardVoid<&cupsSetPasswordCB2>("cupsSetPasswordCB2", cb, user_data);
}
