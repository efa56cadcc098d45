#pragma once
// A settings file as an older program of the family left it: servers without the later columns,
// the editor tables of other programs in their old state, and none of the tables that came later.
inline constexpr char OldSettingsLayout[] = R"(
CREATE TABLE TApplications (IDApp INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, AppName TEXT(150) UNIQUE,
  UsesCommonEditor INTEGER(1), UsesCommonServers INTEGER(1), UsesCommonProxies INTEGER(1), UsesCommonTemplates INTEGER(1));
CREATE TABLE TGlobalSettings (IDGlobal INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, GlobalEncrypt INTEGER(1),
  GlobalName TEXT(50), GlobalValue TEXT(50), GlobalFormat INTEGER(4));
CREATE TABLE TServers (IDServer INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, IDApp INTEGER NOT NULL,
  ServerName TEXT(50), Url TEXT(150), ServerUser TEXT(150), ServerPass TEXT(150), Protocol INTEGER(4),
  localDir TEXT(150), remoteDir TEXT(150), port INTEGER, comment TEXT(256), IDProxy INTEGER NOT NULL);
CREATE TABLE TWINDOWS (IDWin INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, IDApp INTEGER NOT NULL,
  wxID INTEGER NOT NULL, topPos INTEGER, leftPos INTEGER, width INTEGER, height INTEGER);
CREATE TABLE TEditorLangs (IDLang INTEGER PRIMARY KEY, LangName TEXT);
CREATE TABLE TEditorTypes (IDType INTEGER PRIMARY KEY, LangName TEXT, TypeIndex INTEGER, TypeName TEXT, Foreground TEXT);
CREATE TABLE teditorautokeywords (idlang INTEGER, autokeyvalue TEXT, selfclosed INTEGER);
INSERT INTO TGlobalSettings (GlobalEncrypt, GlobalName, GlobalValue, GlobalFormat) VALUES
  (0, 'DataBaseVersion', '1.0.3', 2), (0, 'EncryptionKey', 'secret', 2);
INSERT INTO TServers (IDApp, ServerName, Url, Protocol, port, comment, IDProxy) VALUES (-1, 'Old', 'h', 0, 21, '', -1);
INSERT INTO TWINDOWS (IDApp, wxID, topPos, leftPos, width, height) VALUES (1, 10007, 1, 2, 3, 4);
INSERT INTO TEditorLangs VALUES (1, 'Javascript'), (2, 'HTML');
INSERT INTO TEditorTypes (IDType, LangName, TypeIndex, TypeName, Foreground) VALUES
  (1, 'javascript', 30, 'Inline Javascript', '0'), (2, 'html', 30, 'Tag', '0');
)";
