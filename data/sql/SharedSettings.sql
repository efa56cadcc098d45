-- The template of the settings file that Wareloom shares with the maker's other programs
-- (layout "1.0.6"). The build runs this script through the sqlite3 command into the data
-- archive's entry "ddbb/SharedSettings.vts".
BEGIN TRANSACTION;

CREATE TABLE TApplications (
  IDApp INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  AppName TEXT(150) UNIQUE,
  UsesCommonEditor INTEGER(1),
  UsesCommonServers INTEGER(1),
  UsesCommonProxies INTEGER(1),
  UsesCommonTemplates INTEGER(1));

CREATE TABLE TGlobalSettings (
  IDGlobal INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  GlobalEncrypt INTEGER(1),
  GlobalName TEXT(50),
  GlobalValue TEXT(50),
  GlobalFormat INTEGER(4));

CREATE TABLE TEncryptedTables (
  IDEncTable INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  TableName TEXT(200),
  IdName TEXT(100));

CREATE TABLE TEncryptedFields (
  IDEncField INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  IDTable INTEGER NOT NULL,
  FieldName TEXT(200));

CREATE TABLE TExtraSettings (
  IDExtraSettings INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  IDApp INTEGER NOT NULL,
  ESName TEXT(50),
  ESValue TEXT(50),
  ESFormat INTEGER(4),
  UNIQUE (IDApp, ESName));

CREATE TABLE TWindows (
  IDWin INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  IDApp INTEGER NOT NULL,
  wxID INTEGER NOT NULL,
  topPos INTEGER,
  leftPos INTEGER,
  width INTEGER,
  height INTEGER);

CREATE TABLE TProxies (
  IDProxy INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  ProxyName TEXT(150),
  ProxyUrl TEXT(150),
  ProxyUser TEXT(150),
  ProxyPass TEXT(150),
  ProxyPort INTEGER,
  IDApp INTEGER NOT NULL);

CREATE TABLE TServers (
  IDServer INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  IDApp INTEGER NOT NULL,
  ServerName TEXT(50),
  Url TEXT(150),
  ServerUser TEXT(150),
  ServerPass TEXT(150),
  Protocol INTEGER(4),
  localDir TEXT(150),
  remoteDir TEXT(150),
  port INTEGER,
  connections INTEGER(4),
  comment TEXT(256),
  IDProxy INTEGER NOT NULL,
  PassiveMode INTEGER(1),
  Timezone INTEGER(4),
  ModDateSet INTEGER(1),
  ModDateGet INTEGER(1));

CREATE TABLE TLocalFavorites (
  IDLocalFavorite INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  IDApp INTEGER NOT NULL,
  Url TEXT(150),
  SO INTEGER(1),
  NickName TEXT(50));

CREATE TABLE TRemoteFavorites (
  IDRemoteFavorite INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  IDApp INTEGER NOT NULL,
  IDServer INTEGER NOT NULL,
  RemoteFolder TEXT(150),
  NickName TEXT(50));

CREATE TABLE THybridFavorites (
  IDHybridFavorite INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  IDApp INTEGER NOT NULL,
  IDLocalFavorite INTEGER NOT NULL,
  IDRemoteFavorite INTEGER NOT NULL,
  NickName TEXT(50));

CREATE TABLE TRecentProjects (
  IDProject INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,
  IDApp INTEGER NOT NULL,
  ProjectName TEXT(50),
  ProjectPath TEXT(150));

INSERT INTO TGlobalSettings (IDGlobal, GlobalEncrypt, GlobalName, GlobalValue, GlobalFormat) VALUES
  (1, 0, 'DataBaseVersion', '1.0.6', 2),
  (2, 0, 'MagicNumber', '1592653589', 0),
  (3, 0, 'UsesPassword', '0', 0),
  (4, 0, 'CreatedBy', 'Wareloom', 2);

INSERT INTO TEncryptedTables (IDEncTable, TableName, IdName) VALUES
  (1, 'TProxies', 'IDProxy'),
  (2, 'TServers', 'IDServer');

INSERT INTO TEncryptedFields (IDEncField, IDTable, FieldName) VALUES
  (1, 1, 'ProxyPass'),
  (2, 1, 'ProxyUser'),
  (3, 2, 'ServerPass'),
  (4, 2, 'ServerUser');

-- The hosting-service entry, shared by every program.
INSERT INTO TServers (IDServer, IDApp, ServerName, Url, ServerUser, ServerPass, Protocol, localDir, remoteDir,
                      port, connections, comment, IDProxy, PassiveMode, Timezone, ModDateSet, ModDateGet)
  VALUES (1, -1, '', '', '', '', 7, '', '', 443, 1, '[]' || char(10), -1, 1, NULL, 0, 0);

-- Registered under the one-character key of "Vantorell Wareloom Pro".
INSERT INTO TApplications (IDApp, AppName, UsesCommonEditor, UsesCommonServers, UsesCommonProxies,
                           UsesCommonTemplates) VALUES (5, 'V', 1, 1, 1, 1);

INSERT INTO TWindows (IDWin, IDApp, wxID, topPos, leftPos, width, height) VALUES (1, 1, 10007, 0, 0, 10007, 878);

INSERT INTO TRemoteFavorites (IDRemoteFavorite, IDApp, IDServer, RemoteFolder, NickName) VALUES
  (1, 4, 0, '/shop/', 'New Shop0'),
  (2, 5, 0, '/shop/', 'New Shop0');

COMMIT;
