// The numbers of the command templates in the string table. Those below IDS_FIRST_IMMEDIATE are deferred.
#pragma once

#define IDS_CREATE 201
#define IDS_DISCARD 202
#define IDS_DROP 203
#define IDS_SAVE 204
#define IDS_EMPTY_STATUS 206
#define IDS_DELETE 207
#define IDS_INSERT 208
#define IDS_REPLACE 210
#define IDS_SELECT_ALL 211
#define IDS_PUSH 213
#define IDS_POP 214

#define IDS_FIRST_IMMEDIATE 250
#define IDS_AND 251
#define IDS_COPY 252
#define IDS_EXTRACT 253
#define IDS_EXTRACT_SAVE 254
#define IDS_EXTRACT_REPLACE 256
#define IDS_GET_COUNT 257
#define IDS_GET_NTH 258
#define IDS_GET_RANGE 259
#define IDS_LOOKUP 260
#define IDS_LOOKUP_SUBSET 261
#define IDS_OR 262
