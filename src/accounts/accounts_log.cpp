/*
 * Defines the lcAccounts logging category, under which the account code's warnings appear.
 */
#include "accounts/accounts_log.h"

Q_LOGGING_CATEGORY(lcAccounts, "zelto.accounts")
