// Registers every program of this build with the dispatcher.
#include "app/programs.h"

#include "frame/library/library.h"
#include "programs/cashjournal/kedacshj.h"
#include "programs/dump/kedadump.h"
#include "programs/heading/kedahead.h"
#include "programs/history/kedahist.h"
#include "programs/invoicing/kedainv1.h"
#include "programs/invoicing/kedainv2.h"
#include "programs/lists/kedalist.h"
#include "programs/loader/loader.h"
#include "programs/main/main.h"
#include "programs/postings/kedapost.h"
#include "programs/priceimport/kedaread.h"
#include "programs/profitloss/kedaplbs.h"
#include "programs/rebuild/kedarbld.h"
#include "programs/salestax/kedaetax.h"
#include "programs/statements/kedastmt.h"
#include "programs/stocktake/kedastke.h"
#include "programs/transfers/kedatrnf.h"
#include "programs/translog/kedatlog.h"

namespace keda {

// Ties each program's function to the text name used for chaining: a program returns the name of
// the one to run next, as KEDACSHJ returns "KEDAMENU". runSession calls this after the settings
// are applied and before startSystem; an exception thrown here ends the start with status 2.
void registerAllPrograms(ProgramRegistry& registry) {
  // Headless and terminal runs both start by passing this exact text to runPrograms, so the two
  // must stay in step.
  registry.add("KEDALOAD", KEDALOAD);
  registry.add("KEDAMENU", KEDAMENU);
  registry.add("KEDAMAIN", KEDAMAIN);
  registry.add("KEDAINV1", KEDAINV1);
  // Works on the invoice that invoice entry leaves in the ChainContext, so that block must be
  // filled before this name is run.
  registry.add("KEDAINV2", KEDAINV2);
  registry.add("KEDACSHJ", KEDACSHJ);
  registry.add("KEDAPOST", KEDAPOST);
  registry.add("KEDAPLBS", KEDAPLBS);
  registry.add("KEDASTKE", KEDASTKE);
  registry.add("KEDATRNF", KEDATRNF);
  registry.add("KEDATLOG", KEDATLOG);
  registry.add("KEDASTMT", KEDASTMT);
  registry.add("KEDAETAX", KEDAETAX);
  registry.add("KEDAHIST", KEDAHIST);
  // Gets no arguments beyond the ChainContext and the Library: the Book and range are set in the
  // context beforehand.
  registry.add("KEDADUMP", KEDADUMP);
  registry.add("KEDAHEAD", KEDAHEAD);
  registry.add("KEDALIST", KEDALIST);
  registry.add("KEDAREAD", KEDAREAD);
  registry.add("KEDARBLD", KEDARBLD);
}

}  // namespace keda
