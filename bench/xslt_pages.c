/* The reference for the in-process transformer: libxslt, as xsltproc uses it, parsing the stylesheet
 * and the source once per round and applying the stylesheet once per page, with the page's product
 * id and the shop's name as parameters.
 * Usage: xslt_pages STYLESHEET SOURCE OUTPUT_FOLDER PAGES PRODUCTS SHOP ROUNDS RESULTS
 * Writes one line per round to RESULTS: wall and CPU seconds of the round. */
#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double Seconds(clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static int Round(const char *stylesheet, const char *source, const char *folder, int pages, int products,
                 const char *shop)
{
    xsltStylesheetPtr xsl = xsltParseStylesheetFile((const xmlChar *)stylesheet);
    xmlDocPtr doc = xmlReadFile(source, NULL, XML_PARSE_NOENT);
    int failed = xsl == NULL || doc == NULL;
    for (int page = 0; page < pages && !failed; ++page) {
        char id[32], output[4096];
        snprintf(id, sizeof id, "%d", page * 7 % products);
        snprintf(output, sizeof output, "%s/page%d.html", folder, page % 10);
        xsltTransformContextPtr context = xsltNewTransformContext(xsl, doc);
        const char *params[] = {"id", id, NULL};
        failed = context == NULL || xsltQuoteOneUserParam(context, (const xmlChar *)"shop", (const xmlChar *)shop) != 0;
        xmlDocPtr result = failed ? NULL : xsltApplyStylesheetUser(xsl, doc, params, NULL, NULL, context);
        failed = failed || result == NULL || xsltSaveResultToFilename(output, result, xsl, 0) < 0;
        xmlFreeDoc(result);
        xsltFreeTransformContext(context);
    }
    xmlFreeDoc(doc);
    xsltFreeStylesheet(xsl);
    return failed;
}

int main(int argc, char **argv)
{
    if (argc != 9)
        return 2;
    FILE *results = fopen(argv[8], "w");
    if (results == NULL)
        return 1;
    const int rounds = atoi(argv[7]);
    for (int round = 0; round < rounds; ++round) {
        const double wall = Seconds(CLOCK_MONOTONIC), cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        if (Round(argv[1], argv[2], argv[3], atoi(argv[4]), atoi(argv[5]), argv[6]) != 0)
            return 1;
        fprintf(results, "%f %f\n", Seconds(CLOCK_MONOTONIC) - wall, Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu);
    }
    xsltCleanupGlobals();
    xmlCleanupParser();
    return fclose(results) == 0 ? 0 : 1;
}
