// What the account editor takes from a sound SCHEMA.KEY besides the field
// lines: the editor layout (which field stands on which row of which screen
// page) and the account templates (the record a new account starts from).
// The loader sets them up when the system starts, and the editor again
// whenever it reads the file, so that the rows, the templates and the fields
// always come from the same file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keda {

struct ChainContext;
struct FieldSchema;
class Library;

// Rows 9..21 of a screen page carry fields; rows 7 and 8 are the number and title.
inline constexpr int kEditorFirstRow = 9;
inline constexpr int kEditorRows = 13;

// The editor layout for the number of field lines of each Book (index b - 1):
// line n (1-based) of Book b stands on screen page (n - 1) / 13, row
// 9 + (n - 1) % 13, at element (13 x page + row) x 5 + b - 46.
std::vector<int> editorLayoutFor(const std::vector<int>& linesPerBook);

// The record a new account of Book b starts from: the Book's blank account
// (frame/records/blankaccount.h) with every field of the Book's schema lines
// set to its default. Defaults that copy part of the account ("#") are left
// to the editor.
std::string accountTemplate(int book, const std::vector<std::string>& lines,
                            std::string_view country);

// ctx.editorLayout and ctx.accountTemplates from the schema; a schema with a
// fault gives no fields and the blank accounts.
void applyFieldSchema(ChainContext& ctx, const FieldSchema& schema);

// Fills ctx.editorLayout and ctx.accountTemplates from SCHEMA.KEY in the data
// directory, so that an edited file is followed. A file that cannot be read
// or has a fault gives no fields and the blank accounts as templates: nothing
// is made from it (the editor names the fault).
void loadEditorSetup(Library& lib);

}  // namespace keda
