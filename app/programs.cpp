// Registers every program of this build with the dispatcher.
#include "app/programs.h"

#include "cashjournal/kedacshj.h"
#include "companions/loader.h"
#include "dump/kedadump.h"
#include "frame/library/library.h"
#include "heading/kedahead.h"
#include "history/kedahist.h"
#include "invoicing/kedainv1.h"
#include "invoicing/kedainv2.h"
#include "lists/kedalist.h"
#include "main/main.h"
#include "postings/kedapost.h"
#include "priceimport/kedaread.h"
#include "profitloss/kedaplbs.h"
#include "rebuild/kedarbld.h"
#include "salestax/kedaetax.h"
#include "statements/kedastmt.h"
#include "stocktake/kedastke.h"
#include "transfers/kedatrnf.h"
#include "translog/kedatlog.h"

namespace keda {

void registerAllPrograms(ProgramRegistry& registry) {
  registry.add("KEDALOAD", KEDALOAD);
  registry.add("KEDAMENU", KEDAMENU);
  registry.add("KEDAMAIN", KEDAMAIN);
  registry.add("KEDAINV1", KEDAINV1);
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
  registry.add("KEDADUMP", KEDADUMP);
  registry.add("KEDAHEAD", KEDAHEAD);
  registry.add("KEDALIST", KEDALIST);
  registry.add("KEDAREAD", KEDAREAD);
  registry.add("KEDARBLD", KEDARBLD);
}

}  // namespace keda
