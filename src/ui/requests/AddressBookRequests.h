#pragma once

namespace tarvok {

class AddressBookLinks;
class RequestRouter;

// The command line's address book tasks, for the running instance and for a start that
// finds none: "connect-addressbook" (URL, list, user, password), "sync-addressbook" (list,
// empty for every connected one) and "disconnect-addressbook" (list). Each is answered once
// it is done.
void AddAddressBookRequests(RequestRouter& router, AddressBookLinks& links);

} // namespace tarvok
