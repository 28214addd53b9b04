#pragma once
// The machine's printers as CUPS knows them. Qt prints through CUPS too, but tells neither that a queue
// refuses jobs nor whether a job was taken; here a job is a PDF handed to the queue by the CUPS client
// library, which answers with the job's number or the reason it was refused.

#include "ui/qt_print_surface.h"

#include <memory>

namespace kakutei {

std::unique_ptr<Printers> cupsPrinters();

} // namespace kakutei
