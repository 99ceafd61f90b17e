// The demo company's mark in the SYSTEM record.
#include "frame/records/demomark.h"

#include "frame/library/passwordhash.h"
#include "frame/records/field.h"
#include "frame/records/system.h"

namespace keda {

bool hasDemoPasswords(const std::string& systemRecord) {
  return textAt(systemRecord, sys::demoMark) == sys::kDemoMark &&
         passwordMatches(textAt(systemRecord, sys::operatorHash), kDemoOperatorPassword) &&
         passwordMatches(textAt(systemRecord, sys::supervisorHash), kDemoSupervisorPassword);
}

}  // namespace keda
