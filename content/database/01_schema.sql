-- The shipped game database: the eight tables. Compiled at build time (files in name order) into
-- Scripts/Database/database.bytes. Date-times are Unix seconds; booleans are 0/1.
PRAGMA page_size = 4096;

CREATE TABLE GameSettings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    idName TEXT NOT NULL UNIQUE,
    value REAL NOT NULL DEFAULT 0
);

CREATE TABLE RSettings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    value TEXT NOT NULL DEFAULT ''
);

CREATE TABLE UserSettings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    playFabDataVersion INTEGER NOT NULL DEFAULT 0,
    language TEXT NOT NULL DEFAULT 'en',
    musicVolume REAL NOT NULL DEFAULT 1,
    totalPlayedTime REAL NOT NULL DEFAULT 0,
    fxVolume REAL NOT NULL DEFAULT 1,
    musicMuted INTEGER NOT NULL DEFAULT 0,
    sessionNumber INTEGER NOT NULL DEFAULT 0,
    partidaNumber INTEGER NOT NULL DEFAULT 0,
    fxMuted INTEGER NOT NULL DEFAULT 0,
    qualityLevel INTEGER NOT NULL DEFAULT 0,
    allowVibration INTEGER NOT NULL DEFAULT 1,
    lastLogin INTEGER NOT NULL DEFAULT 0,
    lastLoginQuest INTEGER NOT NULL DEFAULT 0,
    lastGift INTEGER NOT NULL DEFAULT 0,
    uniqueSessions INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE LocalizedText (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    key TEXT NOT NULL,
    es TEXT NOT NULL DEFAULT '',
    en TEXT NOT NULL DEFAULT '',
    zhs TEXT NOT NULL DEFAULT '',
    fr TEXT NOT NULL DEFAULT '',
    de TEXT NOT NULL DEFAULT '',
    ja TEXT NOT NULL DEFAULT '',
    pt TEXT NOT NULL DEFAULT '',
    ru TEXT NOT NULL DEFAULT '',
    it TEXT NOT NULL DEFAULT '',
    cat TEXT NOT NULL DEFAULT '',
    zhh TEXT NOT NULL DEFAULT ''
);

CREATE TABLE Currency (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL,
    amount INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE CurrentState (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    currentLevel INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Prize (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    prizeContent TEXT NOT NULL DEFAULT '',
    prizeContentAfterLoop TEXT NOT NULL DEFAULT ''
);

CREATE TABLE ProgressionUnlock (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    itemName TEXT NOT NULL
);
