// The command step that reopens a query that a workbook keeps: the session connected, the components restored, the
// databases attached and the definition read back from the query's definition sheet, the query run on the server, its
// values fetched and its measures registered again. The commands take it when a definition was saved since; the query
// manager reads a query back with it, as the add-in's singletons hand it over (app/singletons.cpp).
#pragma once

class CQueryDoc;

// False when the definition sheet is missing, damaged (said once a command meets it), names a database that cannot be
// attached (said), or when the server cannot run the query.
bool ReopenQuery(CQueryDoc& query);
