/*
 * Creates the folder to be served, then launches the Python script with that folder and the digest
 * credentials as arguments.
 */
#include "support/HttpServer.h"

#include <sys/stat.h>

HttpServer::HttpServer() : TestServer("http", "server.out")
{
    mkdir(Root().c_str(), 0700);
    Launch();
}

std::vector<std::string> HttpServer::Command(int port)
{
    return {"/usr/bin/python3", WL_TEST_SUPPORT_DIR "/http_server.py", "--port", std::to_string(port), "--root", Root(),
            "--user", User(), "--password", Password()};
}
