# Writes the server store's scripts that the store does not have yet into the staged archive
# tree: each answers "not found", as a gateway that is switched off does. A real script of the
# same entry in archive/ wins; files below vtdata also answer an empty page when requested directly.
set(root_scripts relayauthnet stocklogwlm transactionlog serviceans checkoutpps checkoutans
    checkout2co relay2co service2co checkoutwpay relaywpay servicewpay)
set(included
    data/goppwps.inc.php data/resultppwps.inc.php data/goauthnet.inc.php data/resultauthnet.inc.php
    datapro/go2co.inc.php datapro/result2co.inc.php datapro/gowpay.inc.php
    datapro/resultwpay.inc.php datapro/outofstocknotice.inc.php datapro/login.inc.php
    datapro/transactionlogdetail.inc.php datapro/transactionlog.inc.php datapro/transactionlog.cvs.php
    datapro/user.config.php
    datahosted/resultppwps.inc.php datahosted/resultauthnet.inc.php
    datahosted/result2co.inc.php datahosted/resultwpay.inc.php)
foreach(name ${root_scripts})
  if(NOT EXISTS ${STAGE}/root/${name}.php)
    file(WRITE ${STAGE}/root/${name}.php "<?php\nhttp_response_code(404);\n")
  endif()
endforeach()
foreach(entry ${included})
  if(NOT EXISTS ${STAGE}/${entry})
    file(WRITE ${STAGE}/${entry} "<?php\ndefined('WL_STORE') or exit;\nhttp_response_code(404);\nexit;\n")
  endif()
endforeach()
