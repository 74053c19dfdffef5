<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AlvoraApp</name>
    <message>
        <source>Unrecoverable Error. Quiting</source>
        <translation>Error irrecuperable. El programa se cerrará</translation>
    </message>
</context>
<context>
    <name>AppMessage</name>
    <message>
        <source>          Alvora        Version </source>
        <translation>          Alvora        Versión </translation>
    </message>
    <message>
        <source>          Database          Version </source>
        <translation>          Base de datos          Versión </translation>
    </message>
    <message>
        <source>          Written by the Alvora developers</source>
        <translation>          Escrito por los desarrolladores de Alvora</translation>
    </message>
    <message>
        <source>          Free software: share it with anyone</source>
        <translation>          Software libre: compártalo con quien quiera</translation>
    </message>
    <message>
        <source>Server could not be found or there is not an Internet connection </source>
        <translation>No se ha encontrado el servidor o no hay conexión a Internet </translation>
    </message>
    <message>
        <source>No updates found at this time</source>
        <translation>No hay actualizaciones en este momento</translation>
    </message>
    <message>
        <source>Update downloaded successfuly</source>
        <translation>La actualización se ha descargado correctamente</translation>
    </message>
    <message>
        <source>This organization does not have a web service</source>
        <translation>Esta organización no dispone de servicio web</translation>
    </message>
    <message>
        <source>The server may be busy or no Internet connection is present. Please try again later</source>
        <translation>Puede que el servidor esté ocupado o que no haya conexión a Internet. Inténtelo de nuevo más tarde</translation>
    </message>
    <message>
        <source>Normal operation can be resumed</source>
        <translation>Puede continuar con normalidad</translation>
    </message>
    <message>
        <source>Failed to contact mail server. Press Send to retry</source>
        <translation>No se ha podido contactar con el servidor de correo. Pulse Enviar para volver a intentarlo</translation>
    </message>
    <message>
        <source>This service is unavailable at this time. Please try again later</source>
        <translation>Este servicio no está disponible en este momento. Inténtelo de nuevo más tarde</translation>
    </message>
    <message>
        <source>Notice sent. Thank you</source>
        <translation>Aviso enviado. Gracias</translation>
    </message>
    <message>
        <source>With the present options the maximum donation is: $</source>
        <translation>Con las opciones actuales, la donación máxima es: $</translation>
    </message>
    <message>
        <source>Your local database seems to be newer than the one at our server and that is not possible.</source>
        <translation>Su base de datos local parece más reciente que la de nuestro servidor, y eso no es posible.</translation>
    </message>
    <message>
        <source>We sugest you to reinstall the software after checking for viruses.</source>
        <translation>Le recomendamos que reinstale el programa tras comprobar que no hay virus.</translation>
    </message>
    <message>
        <source>Select Go to ALV web site from the Help menu to download a clean copy</source>
        <translation>Elija Ir a ALV en la web en el menú Ayuda para descargar una copia limpia</translation>
    </message>
    <message>
        <source>Recoverable Error #0</source>
        <translation>Error recuperable n.º 0</translation>
    </message>
    <message>
        <source>Input Error</source>
        <translation>Error de entrada</translation>
    </message>
    <message>
        <source>Failed to Connect</source>
        <translation>Error de conexión</translation>
    </message>
    <message>
        <source>Suspicious Error</source>
        <translation>Error sospechoso</translation>
    </message>
    <message>
        <source> - Input Error</source>
        <translation> - Error de entrada</translation>
    </message>
</context>
<context>
    <name>CatalogueUpdate</name>
    <message>
        <source>Would you like to update the list to the new version now?   Note: data from the curren session will be lost</source>
        <translation>¿Desea actualizar ahora la lista a la nueva versión?   Nota: se perderán los datos de la sesión actual</translation>
    </message>
    <message>
        <source>Updating now will reset the list and your current selections will be discarded. Do you still want to continue?</source>
        <translation>Si actualiza ahora, la lista se reiniciará y se descartarán las selecciones actuales. ¿Desea continuar de todos modos?</translation>
    </message>
    <message>
        <source>Failed to retrieve data from server. Try again later</source>
        <translation>No se han podido obtener los datos del servidor. Inténtelo más tarde</translation>
    </message>
</context>
<context>
    <name>Checkout</name>
    <message>
        <source>This session could not be added to the history file. Please print it now to keep a copy.</source>
        <translation>No se ha podido añadir esta sesión al archivo del historial. Imprímala ahora para conservar una copia.</translation>
    </message>
    <message>
        <source>This session is too large to be sent at once. Please split it into two sessions</source>
        <translation>Esta sesión es demasiado grande para enviarla de una vez. Divídala en dos sesiones</translation>
    </message>
    <message>
        <source> Secure Funds Transfer</source>
        <translation> Transferencia segura de fondos</translation>
    </message>
</context>
<context>
    <name>ContactInfo</name>
    <message>
        <source>Full Name</source>
        <translation>Nombre completo</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Provincia o estado</translation>
    </message>
    <message>
        <source>Postal Code</source>
        <translation>Código postal</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>First and Last Name is required</source>
        <translation>Se necesitan el nombre y los apellidos</translation>
    </message>
    <message>
        <source>Some of the stored contact details could not be used and were left empty. Please type them again.</source>
        <translation>Algunos de los datos de contacto guardados no se han podido usar y se han dejado en blanco. Escríbalos de nuevo.</translation>
    </message>
</context>
<context>
    <name>CountryMenu</name>
    <message>
        <source>Unrecoverable Error. You must reinstall the program. Quiting</source>
        <translation>Error irrecuperable. Debe reinstalar el programa. El programa se cerrará</translation>
    </message>
</context>
<context>
    <name>DonRankgWindow</name>
    <message>
        <source> Donors Ranking</source>
        <translation> Clasificación de donantes</translation>
    </message>
    <message>
        <source>Business Name</source>
        <translation>Nombre de la empresa</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>My Name</source>
        <translation>Mi nombre</translation>
    </message>
    <message>
        <source>My Business</source>
        <translation>Mi empresa</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Ambos</translation>
    </message>
    <message>
        <source>What name would you like to use for your entry on the Donors Ranking?</source>
        <translation>¿Qué nombre desea usar para su entrada en la clasificación de donantes?</translation>
    </message>
</context>
<context>
    <name>DonationSession</name>
    <message>
        <source>This amount is too large. Please type a smaller amount.</source>
        <translation>Este importe es demasiado grande. Escriba un importe menor.</translation>
    </message>
    <message>
        <source> - Input Error</source>
        <translation> - Error de entrada</translation>
    </message>
    <message>
        <source> in the Donation box and press &lt;Enter&gt; </source>
        <translation> en la casilla Donación y pulse &lt;Intro&gt; </translation>
    </message>
    <message>
        <source>Choose your preferences: Send Method, Donor Name, Request Certificate, etc</source>
        <translation>Elija sus preferencias: forma de envío, nombre del donante, solicitar certificado, etc.</translation>
    </message>
    <message>
        <source>enter the donation as </source>
        <translation>escriba la donación en </translation>
    </message>
    <message>
        <source>Verify your name shows correctly, then enter the donation as </source>
        <translation>Compruebe que su nombre aparece bien y luego escriba la donación en </translation>
    </message>
    <message>
        <source>Enter a name for this donor, then enter the donation as </source>
        <translation>Escriba un nombre para este donante y luego escriba la donación en </translation>
    </message>
    <message>
        <source>Select from the list an organization to donate to.</source>
        <translation>Elija en la lista una organización a la que donar.</translation>
    </message>
    <message>
        <source>Press the Continue button to finalize this session.</source>
        <translation>Pulse el botón Continuar para terminar esta sesión.</translation>
    </message>
    <message>
        <source>Select from the list another organization to donate to.</source>
        <translation>Elija en la lista otra organización a la que donar.</translation>
    </message>
    <message>
        <source>To start over select New Session from the File menu or press Continue to repeat this session</source>
        <translation>Para empezar de nuevo, elija Nueva sesión en el menú Archivo o pulse Continuar para repetir esta sesión</translation>
    </message>
    <message>
        <source>Type a Dollar amount for your Budget (US$) on the Budget box + &lt;Enter&gt;</source>
        <translation>Escriba en la casilla Presupuesto un importe en dólares (US$) + &lt;Intro&gt;</translation>
    </message>
    <message>
        <source> - Last Session: </source>
        <translation> - Última sesión: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>You have entered a very large amount of money. Are you sure this is correct</source>
        <translation>Ha escrito una cantidad de dinero muy grande. ¿Seguro que es correcta?</translation>
    </message>
    <message>
        <source>Alert! </source>
        <translation>¡Atención! </translation>
    </message>
    <message>
        <source> A Donation of %1 %2 is larger than the Budget</source>
        <translation> Una donación de %1 %2 es mayor que el presupuesto</translation>
    </message>
    <message>
        <source>With the present options the maximum donation is: $%1.   Would you like to adjust the Budget instead?   </source>
        <translation>Con las opciones actuales, la donación máxima es: $%1.   ¿Desea ajustar el presupuesto en su lugar?   </translation>
    </message>
    <message>
        <source>Type a Dollar amount in the Budget box and press &lt;Enter&gt;</source>
        <translation>Escriba un importe en dólares en la casilla Presupuesto y pulse &lt;Intro&gt;</translation>
    </message>
</context>
<context>
    <name>DonorNames</name>
    <message>
        <source>: a name cannot hold a comma, a line break or control characters, or be longer than %1 characters.</source>
        <translation>: un nombre no puede contener comas, saltos de línea ni caracteres de control, ni tener más de %1 caracteres.</translation>
    </message>
    <message>
        <source>One remembered donor name could not be used and was left out of the list</source>
        <translation>Un nombre de donante guardado no se ha podido usar y se ha dejado fuera de la lista</translation>
    </message>
    <message>
        <source>%1 remembered donor names could not be used and were left out of the list</source>
        <translation>%1 nombres de donante guardados no se han podido usar y se han dejado fuera de la lista</translation>
    </message>
</context>
<context>
    <name>FavoritesBinding</name>
    <message>
        <source>The shares could not be saved; they hold until the program ends.</source>
        <translation>No se pudieron guardar las partes; valen hasta que se cierre el programa.</translation>
    </message>
</context>
<context>
    <name>FetchWait</name>
    <message>
        <source>Checking whether the server is ready</source>
        <translation>Comprobando si el servidor está listo</translation>
    </message>
    <message>
        <source>Checking your access rights</source>
        <translation>Comprobando sus permisos de acceso</translation>
    </message>
    <message>
        <source>Retrieving the fee rates</source>
        <translation>Obteniendo las tarifas de las comisiones</translation>
    </message>
    <message>
        <source>Retrieving the year-to-date totals</source>
        <translation>Obteniendo los totales del año</translation>
    </message>
    <message>
        <source>Checking for a new organization list</source>
        <translation>Buscando una nueva lista de organizaciones</translation>
    </message>
    <message>
        <source>Retrieving the news</source>
        <translation>Obteniendo las noticias</translation>
    </message>
    <message>
        <source>Retrieving the new organization list</source>
        <translation>Obteniendo la nueva lista de organizaciones</translation>
    </message>
    <message>
        <source>Retrieving Information</source>
        <translation>Obteniendo información</translation>
    </message>
    <message>
        <source>. Please wait...</source>
        <translation>. Espere, por favor...</translation>
    </message>
    <message>
        <source>
Server: </source>
        <translation>
Servidor: </translation>
    </message>
</context>
<context>
    <name>FieldText</name>
    <message>
        <source>A name cannot hold a comma. Please type it without one.</source>
        <translation>Un nombre no puede contener comas. Escríbalo sin ellas.</translation>
    </message>
    <message>
        <source>This text cannot hold a ^. Please type it without one.</source>
        <translation>Este texto no puede contener el signo ^. Escríbalo sin él.</translation>
    </message>
    <message>
        <source>This text cannot hold a line break. Please type it on one line.</source>
        <translation>Este texto no puede contener saltos de línea. Escríbalo en una sola línea.</translation>
    </message>
    <message>
        <source>This text holds control characters. Please type it without them.</source>
        <translation>Este texto contiene caracteres de control. Escríbalo sin ellos.</translation>
    </message>
    <message>
        <source>This text holds characters that change the writing direction. Please type it without them.</source>
        <translation>Este texto contiene caracteres que cambian la dirección de la escritura. Escríbalo sin ellos.</translation>
    </message>
    <message>
        <source>This text is too long. Please type at most %1 characters.</source>
        <translation>Este texto es demasiado largo. Escriba como máximo %1 caracteres.</translation>
    </message>
</context>
<context>
    <name>GivingPlan</name>
    <message>
        <source>the field &quot;%1&quot; is missing or not a text</source>
        <translation>el campo &quot;%1&quot; falta o no es un texto</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is not an amount</source>
        <translation>el importe &quot;%1&quot; no es un importe</translation>
    </message>
    <message>
        <source>the date &quot;%1&quot; is not a date</source>
        <translation>la fecha &quot;%1&quot; no es una fecha</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; is not true or false</source>
        <translation>el campo &quot;%1&quot; no es verdadero ni falso</translation>
    </message>
    <message>
        <source>an organization has no valid id</source>
        <translation>una organización no tiene un identificador válido</translation>
    </message>
    <message>
        <source>a weight is not a whole number from 1 to 1000000000</source>
        <translation>un peso no es un número entero de 1 a 1000000000</translation>
    </message>
    <message>
        <source>a gift&apos;s amount is not above zero</source>
        <translation>el importe de una donación no es mayor que cero</translation>
    </message>
    <message>
        <source>a gift&apos;s delivery is neither &quot;pool&quot; nor &quot;stand-alone&quot;</source>
        <translation>la entrega de una donación no es ni &quot;pool&quot; ni &quot;stand-alone&quot;</translation>
    </message>
    <message>
        <source>a plan has no valid id</source>
        <translation>un plan no tiene un identificador válido</translation>
    </message>
    <message>
        <source>a plan&apos;s payment method is unknown</source>
        <translation>la forma de pago de un plan es desconocida</translation>
    </message>
    <message>
        <source>a plan&apos;s fee handling is neither &quot;add&quot; nor &quot;deduct&quot;</source>
        <translation>el trato de las comisiones de un plan no es ni &quot;add&quot; ni &quot;deduct&quot;</translation>
    </message>
    <message>
        <source>a plan&apos;s cadence is unknown</source>
        <translation>la frecuencia de un plan es desconocida</translation>
    </message>
    <message>
        <source>a plan has no list of gifts</source>
        <translation>un plan no tiene lista de donaciones</translation>
    </message>
    <message>
        <source>a gift is not an object</source>
        <translation>una donación no es un objeto</translation>
    </message>
    <message>
        <source>it is not a JSON document (%1)</source>
        <translation>no es un documento JSON (%1)</translation>
    </message>
    <message>
        <source>it has no format version</source>
        <translation>no tiene versión de formato</translation>
    </message>
    <message>
        <source>it has format version %1, which this version of the program does not read</source>
        <translation>tiene la versión de formato %1, que esta versión del programa no lee</translation>
    </message>
    <message>
        <source>it has no list of plans</source>
        <translation>no tiene lista de planes</translation>
    </message>
    <message>
        <source>a plan is not an object</source>
        <translation>un plan no es un objeto</translation>
    </message>
    <message>
        <source>two plans have the same id</source>
        <translation>dos planes tienen el mismo identificador</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>no se puede leer</translation>
    </message>
</context>
<context>
    <name>GivingStatement</name>
    <message>
        <source>not a history line</source>
        <translation>no es una línea del historial</translation>
    </message>
    <message>
        <source>the date or time cannot be read</source>
        <translation>no se puede leer la fecha o la hora</translation>
    </message>
    <message>
        <source>an amount cannot be read</source>
        <translation>no se puede leer un importe</translation>
    </message>
    <message>
        <source>a part of the line is missing</source>
        <translation>falta una parte de la línea</translation>
    </message>
    <message>
        <source>no dated record before it</source>
        <translation>no hay ningún registro con fecha antes de ella</translation>
    </message>
    <message>
        <source>a second such line in one record</source>
        <translation>una segunda línea de este tipo en un mismo registro</translation>
    </message>
</context>
<context>
    <name>GivingStatementWindow</name>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>(transaction line missing)</source>
        <translation>(falta la línea de la transacción)</translation>
    </message>
    <message>
        <source>   Transaction ID: </source>
        <translation>   N.º de transacción: </translation>
    </message>
    <message>
        <source>Unreadable line %1 (%2): %3</source>
        <translation>Línea ilegible %1 (%2): %3</translation>
    </message>
    <message>
        <source>Given: </source>
        <translation>Donado: </translation>
    </message>
    <message>
        <source>Fees: %1 (ALV Fee %2, CC Fee %3)</source>
        <translation>Comisiones: %1 (comisión ALV %2, comisión TC %3)</translation>
    </message>
    <message>
        <source>Paid: </source>
        <translation>Pagado: </translation>
    </message>
    <message>
        <source>Unreadable history lines: none</source>
        <translation>Líneas ilegibles en el historial: ninguna</translation>
    </message>
    <message>
        <source>Unreadable history lines: %1, listed above and left out of the totals</source>
        <translation>Líneas ilegibles en el historial: %1, mostradas arriba y no incluidas en los totales</translation>
    </message>
    <message>
        <source>Checkouts: %1, gifts: %2</source>
        <translation>Sesiones enviadas: %1, donaciones: %2</translation>
    </message>
    <message>
        <source>, incomplete records: %1</source>
        <translation>, registros incompletos: %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source> - Giving Statement</source>
        <translation> - Resumen de donaciones</translation>
    </message>
    <message>
        <source>Giving Statement</source>
        <translation>Resumen de donaciones</translation>
    </message>
    <message>
        <source>The gifts of one calendar year from the donation history, with totals</source>
        <translation>Las donaciones de un año natural según el historial, con los totales</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Año:</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>The calendar year of the statement, newest first</source>
        <translation>El año natural del resumen, del más reciente al más antiguo</translation>
    </message>
    <message>
        <source>The calendar year of the statement</source>
        <translation>El año natural del resumen</translation>
    </message>
    <message>
        <source>Checkouts and &amp;gifts:</source>
        <translation>Sesiones y &amp;donaciones:</translation>
    </message>
    <message>
        <source>Checkouts and gifts</source>
        <translation>Sesiones y donaciones</translation>
    </message>
    <message>
        <source>Each checkout of the year with its gifts, fees and payment</source>
        <translation>Cada sesión enviada en el año, con sus donaciones, comisiones y pago</translation>
    </message>
    <message>
        <source>Checkout / Organization</source>
        <translation>Sesión / Organización</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Importe</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De parte de</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Send Proof</source>
        <translation>Comprobante</translation>
    </message>
    <message>
        <source>Tax Certificate</source>
        <translation>Certificado fiscal</translation>
    </message>
    <message>
        <source>Save as &amp;PDF…</source>
        <translation>Guardar como &amp;PDF…</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>Saves the statement of the chosen year as a PDF document</source>
        <translation>Guarda el resumen del año elegido como documento PDF</translation>
    </message>
    <message>
        <source>Save as &amp;CSV…</source>
        <translation>Guardar como C&amp;SV…</translation>
    </message>
    <message>
        <source>Save as CSV</source>
        <translation>Guardar como CSV</translation>
    </message>
    <message>
        <source>Saves the statement of the chosen year as a CSV table</source>
        <translation>Guarda el resumen del año elegido como tabla CSV</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Reading the donation history…</source>
        <translation>Leyendo el historial de donaciones…</translation>
    </message>
    <message>
        <source>There is no donation history yet.</source>
        <translation>Todavía no hay historial de donaciones.</translation>
    </message>
    <message>
        <source>The donation history file could not be read.</source>
        <translation>No se ha podido leer el archivo del historial de donaciones.</translation>
    </message>
    <message>
        <source>The donation history holds no readable checkout.</source>
        <translation>El historial de donaciones no contiene ninguna sesión legible.</translation>
    </message>
    <message>
        <source>ALV Fee</source>
        <translation>Comisión ALV</translation>
    </message>
    <message>
        <source>CC Fee</source>
        <translation>Comisión TC</translation>
    </message>
    <message>
        <source>Payment</source>
        <translation>Pago</translation>
    </message>
    <message>
        <source>Payment line missing</source>
        <translation>Falta la línea del pago</translation>
    </message>
    <message>
        <source>History lines outside any dated checkout</source>
        <translation>Líneas del historial fuera de toda sesión con fecha</translation>
    </message>
    <message>
        <source>Given: -</source>
        <translation>Donado: -</translation>
    </message>
    <message>
        <source>Fees: -</source>
        <translation>Comisiones: -</translation>
    </message>
    <message>
        <source>Paid: -</source>
        <translation>Pagado: -</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>the document could not be made</source>
        <translation>no se ha podido crear el documento</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Guardado en %1</translation>
    </message>
    <message>
        <source>The statement could not be saved to %1: %2</source>
        <translation>No se ha podido guardar el resumen en %1: %2</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Documentos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Making the PDF document…</source>
        <translation>Creando el documento PDF…</translation>
    </message>
    <message>
        <source>CSV tables (*.csv)</source>
        <translation>Tablas CSV (*.csv)</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anónimo</translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Fondo común</translation>
    </message>
    <message>
        <source>Stand-alone</source>
        <translation>Por separado</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source> Help</source>
        <translation> Ayuda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source> web site - Live</source>
        <translation> sitio web - en directo</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>This session could not be added to the donation history. %1 Please print it or keep its Transaction ID: %2</source>
        <translation>No se ha podido añadir esta sesión al historial de donaciones. %1 Imprímala o guarde su número de transacción: %2</translation>
    </message>
    <message>
        <source>The fee figures of this session are out of range.</source>
        <translation>Las cifras de las comisiones de esta sesión están fuera de rango.</translation>
    </message>
    <message>
        <source>The history file could not be written (the disk may be full, or the file or its folder is read-only).</source>
        <translation>No se ha podido escribir el archivo del historial (puede que el disco esté lleno o que el archivo o su carpeta sean de solo lectura).</translation>
    </message>
    <message>
        <source>One gift of the last session could not be read, so it was not put back.</source>
        <translation>Una donación de la última sesión no se ha podido leer, así que no se ha recuperado.</translation>
    </message>
    <message>
        <source>%1 gifts of the last session could not be read, so they were not put back.</source>
        <translation>%1 donaciones de la última sesión no se han podido leer, así que no se han recuperado.</translation>
    </message>
    <message>
        <source>Donation History</source>
        <translation>Historial de donaciones</translation>
    </message>
</context>
<context>
    <name>InfoWindow</name>
    <message>
        <source>Retrieving Information. Please wait...</source>
        <translation>Obteniendo información. Espere, por favor...</translation>
    </message>
    <message>
        <source>Scroll the information text</source>
        <translation>Desplazar el texto de la información</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>TRANSLATE</source>
        <translation>TRADUCIR</translation>
    </message>
    <message>
        <source>&lt;P&gt;&lt;B&gt;No web browser could be started.&lt;/B&gt; Copy the address above into your web browser.&lt;/P&gt;</source>
        <translation>&lt;P&gt;&lt;B&gt;No se ha podido abrir ningún navegador web.&lt;/B&gt; Copie la dirección de arriba en su navegador.&lt;/P&gt;</translation>
    </message>
    <message>
        <source>This address was not opened</source>
        <translation>Esta dirección no se ha abierto</translation>
    </message>
    <message>
        <source>&lt;P&gt;%1 opens web pages (http and https) in your web browser and shows its own help pages here; this address is neither:&lt;/P&gt;&lt;P&gt;%2&lt;/P&gt;</source>
        <translation>&lt;P&gt;%1 abre las páginas web (http y https) en su navegador y muestra aquí sus propias páginas de ayuda; esta dirección no es ninguna de las dos:&lt;/P&gt;&lt;P&gt;%2&lt;/P&gt;</translation>
    </message>
    <message>
        <source>This page opens in your web browser</source>
        <translation>Esta página se abre en su navegador web</translation>
    </message>
    <message>
        <source>&lt;P&gt;%1 does not show web pages itself. The page below was handed to your own web browser, where you can check its real address and its security before you type anything:&lt;/P&gt;&lt;P&gt;&lt;A HREF=&quot;%2&quot;&gt;%3&lt;/A&gt;&lt;/P&gt;</source>
        <translation>&lt;P&gt;%1 no muestra páginas web por sí mismo. La página siguiente se ha pasado a su propio navegador, donde puede comprobar su dirección real y su seguridad antes de escribir nada:&lt;/P&gt;&lt;P&gt;&lt;A HREF=&quot;%2&quot;&gt;%3&lt;/A&gt;&lt;/P&gt;</translation>
    </message>
    <message>
        <source>The page cannot be displayed</source>
        <translation>No se puede mostrar la página</translation>
    </message>
    <message>
        <source>&lt;P&gt;The file could not be found or read:&lt;/P&gt;&lt;P&gt;%1&lt;/P&gt;</source>
        <translation>&lt;P&gt;No se ha podido encontrar o leer el archivo:&lt;/P&gt;&lt;P&gt;%1&lt;/P&gt;</translation>
    </message>
</context>
<context>
    <name>MailWindow</name>
    <message>
        <source>From:</source>
        <translation>De:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Para:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Asunto:</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Sender&apos;s e-mail address</source>
        <translation>Dirección de correo del remitente</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Organización</translation>
    </message>
    <message>
        <source>What the message is about</source>
        <translation>De qué trata el mensaje</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>El mensaje</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Deliver the message</source>
        <translation>Enviar el mensaje</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Close this screen</source>
        <translation>Cerrar esta ventana</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Print a copy of this message</source>
        <translation>Imprimir una copia de este mensaje</translation>
    </message>
    <message>
        <source> Mail </source>
        <translation> Correo </translation>
    </message>
    <message>
        <source>Contacting Remote Server</source>
        <translation>Contactando con el servidor remoto</translation>
    </message>
    <message>
        <source>Retrieving Information. Please wait...</source>
        <translation>Obteniendo información. Espere, por favor...</translation>
    </message>
    <message>
        <source> ALV Messenger</source>
        <translation> Mensajería ALV</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Funds</source>
        <translation>Fondos</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Presupuesto</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Donation</source>
        <translation>Donación</translation>
    </message>
    <message>
        <source>The maximum amount to donate</source>
        <translation>La cantidad máxima que va a donar</translation>
    </message>
    <message>
        <source>how much is left</source>
        <translation>cuánto queda</translation>
    </message>
    <message>
        <source>The amount you give</source>
        <translation>La cantidad que dona</translation>
    </message>
    <message>
        <source>Estimated Bal</source>
        <translation>Saldo estim.</translation>
    </message>
    <message>
        <source>Estimated Balance</source>
        <translation>Saldo estimado</translation>
    </message>
    <message>
        <source>Fees</source>
        <translation>Comisiones</translation>
    </message>
    <message>
        <source>Add to Budget</source>
        <translation>Sumar al presup.</translation>
    </message>
    <message>
        <source>Deduct from Budget</source>
        <translation>Restar del presup.</translation>
    </message>
    <message>
        <source>System Message</source>
        <translation>Mensaje del sistema</translation>
    </message>
    <message>
        <source>Click to receive</source>
        <translation>Pulse para recibirlo</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Continuar</translation>
    </message>
    <message>
        <source>Send the donation(s)</source>
        <translation>Enviar la(s) donación(es)</translation>
    </message>
    <message>
        <source>Type a Dollar amount in the Budget box and press &lt;Enter&gt;</source>
        <translation>Escriba un importe en dólares en la casilla Presupuesto y pulse &lt;Intro&gt;</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Update List</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Donation shall appear as sent by</source>
        <translation>La donación figurará como enviada por</translation>
    </message>
    <message>
        <source>Deliver as</source>
        <translation>Enviar como</translation>
    </message>
    <message>
        <source>Mailing Status</source>
        <translation>Estado del envío</translation>
    </message>
    <message>
        <source>Tax Certificate</source>
        <translation>Certificado fiscal</translation>
    </message>
    <message>
        <source>YTD Status</source>
        <translation>Estado del año</translation>
    </message>
    <message>
        <source>My Name</source>
        <translation>Mi nombre</translation>
    </message>
    <message>
        <source>Other Name</source>
        <translation>Otro nombre</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anónimo</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Su nombre</translation>
    </message>
    <message>
        <source>Somebody else name. Type the name on the field</source>
        <translation>El nombre de otra persona. Escríbalo en la casilla</translation>
    </message>
    <message>
        <source>Somebody with no name</source>
        <translation>Alguien sin nombre</translation>
    </message>
    <message>
        <source>Who the donor is</source>
        <translation>Quién es el donante</translation>
    </message>
    <message>
        <source>Donors Pool</source>
        <translation>Fondo común</translation>
    </message>
    <message>
        <source>Stand-alone</source>
        <translation>Por separado</translation>
    </message>
    <message>
        <source>Donation goes out with donations sent by other ALV users</source>
        <translation>La donación sale junto con las enviadas por otros usuarios de ALV</translation>
    </message>
    <message>
        <source>This donation is sent alone</source>
        <translation>Esta donación se envía sola</translation>
    </message>
    <message>
        <source>Send Proof of Mailing</source>
        <translation>Comprobante de envío</translation>
    </message>
    <message>
        <source>Click to receive notice when donation is sent out</source>
        <translation>Márquelo para recibir un aviso cuando se envíe la donación</translation>
    </message>
    <message>
        <source>Request Certificate</source>
        <translation>Solicitar certificado</translation>
    </message>
    <message>
        <source>Tells charity you want a notification for tax purposes</source>
        <translation>Indica a la organización benéfica que desea un justificante a efectos fiscales</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;New Session</source>
        <translation>&amp;Nueva sesión</translation>
    </message>
    <message>
        <source>&amp;Print this session</source>
        <translation>&amp;Imprimir esta sesión</translation>
    </message>
    <message>
        <source>&amp;History</source>
        <translation>&amp;Historial</translation>
    </message>
    <message>
        <source>P&amp;rint History</source>
        <translation>Imprimir his&amp;torial</translation>
    </message>
    <message>
        <source>&amp;Update List</source>
        <translation>&amp;Actualizar lista</translation>
    </message>
    <message>
        <source>&amp;Giving Statement…</source>
        <translation>Resumen de &amp;donaciones…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>C&amp;orrect</source>
        <translation>&amp;Corregir</translation>
    </message>
    <message>
        <source>F&amp;avorites</source>
        <translation>&amp;Favoritos</translation>
    </message>
    <message>
        <source>&amp;Distribute</source>
        <translation>&amp;Distribuir</translation>
    </message>
    <message>
        <source>&amp;Add to Favorites</source>
        <translation>Añadir a &amp;favoritos</translation>
    </message>
    <message>
        <source>&amp;Cancel Remove</source>
        <translation>&amp;Cancelar la eliminación</translation>
    </message>
    <message>
        <source>&amp;Remove from Favorites</source>
        <translation>&amp;Quitar de favoritos</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Preferencias</translation>
    </message>
    <message>
        <source>Change &amp;Payment Method</source>
        <translation>Cambiar la forma de &amp;pago</translation>
    </message>
    <message>
        <source>&amp;Round Totals</source>
        <translation>&amp;Redondear totales</translation>
    </message>
    <message>
        <source>&amp;Donation field is</source>
        <translation>La casilla &amp;Donación es</translation>
    </message>
    <message>
        <source>&amp;Currency</source>
        <translation>&amp;Moneda</translation>
    </message>
    <message>
        <source>&amp;Percentage of Balance</source>
        <translation>&amp;Porcentaje del saldo</translation>
    </message>
    <message>
        <source>&amp;Fees</source>
        <translation>&amp;Comisiones</translation>
    </message>
    <message>
        <source>&amp;Add to my Budget</source>
        <translation>&amp;Sumar a mi presupuesto</translation>
    </message>
    <message>
        <source>&amp;Deduct from my Budget</source>
        <translation>&amp;Descontar de mi presupuesto</translation>
    </message>
    <message>
        <source>&amp;Contact Info</source>
        <translation>Datos de con&amp;tacto</translation>
    </message>
    <message>
        <source>Start with the &amp;Wizard</source>
        <translation>Empezar con el &amp;asistente</translation>
    </message>
    <message>
        <source>&amp;Resources</source>
        <translation>&amp;Recursos</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;List Countries</source>
        <translation>&amp;Lista de países</translation>
    </message>
    <message>
        <source>Show &amp;Wizard</source>
        <translation>Mostrar el &amp;asistente</translation>
    </message>
    <message>
        <source>&amp;Tell me about this organization</source>
        <translation>&amp;Información sobre esta organización</translation>
    </message>
    <message>
        <source>&amp;Contact this organization</source>
        <translation>&amp;Contactar con esta organización</translation>
    </message>
    <message>
        <source>&amp;Go to their web site</source>
        <translation>Ir a su &amp;sitio web</translation>
    </message>
    <message>
        <source>&amp;Recall Last Session</source>
        <translation>&amp;Recuperar la última sesión</translation>
    </message>
    <message>
        <source>Send a copy of Alvora to a &amp;Friend</source>
        <translation>Enviar una copia de Alvora a un a&amp;migo</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>Go to ALV on the &amp;web</source>
        <translation>Ir a ALV en la &amp;web</translation>
    </message>
    <message>
        <source>&amp;Quick Help</source>
        <translation>Ayuda &amp;rápida</translation>
    </message>
    <message>
        <source>&amp;Submit to List</source>
        <translation>&amp;Enviar a la lista</translation>
    </message>
    <message>
        <source>&amp;Contact this Organization</source>
        <translation>&amp;Contactar con esta organización</translation>
    </message>
    <message>
        <source>&amp;Go to their Website</source>
        <translation>Ir a su &amp;sitio web</translation>
    </message>
    <message>
        <source>&amp;What is this button?</source>
        <translation>¿&amp;Qué es este botón?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Organizations</source>
        <translation>Organizaciones</translation>
    </message>
    <message>
        <source>Donation options</source>
        <translation>Opciones de la donación</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Consejo</translation>
    </message>
    <message>
        <source>News line</source>
        <translation>Línea de noticias</translation>
    </message>
    <message>
        <source>Budget</source>
        <comment>caption before the box</comment>
        <translation>Presup.</translation>
    </message>
    <message>
        <source>Balance</source>
        <comment>caption before the box</comment>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Donation</source>
        <comment>caption before the box</comment>
        <translation>Donación</translation>
    </message>
    <message>
        <source>&amp;Year in Giving…</source>
        <translation>&amp;El año en donaciones…</translation>
    </message>
    <message>
        <source>Distribute &amp;by Shares</source>
        <translation>Distribuir por &amp;partes</translation>
    </message>
    <message>
        <source>&amp;Set Shares…</source>
        <translation>&amp;Establecer partes…</translation>
    </message>
    <message>
        <source>&amp;Yearly Goal…</source>
        <translation>&amp;Meta anual…</translation>
    </message>
    <message>
        <source>&amp;Save as Plan…</source>
        <translation>&amp;Guardar como plan…</translation>
    </message>
    <message>
        <source>P&amp;lans…</source>
        <translation>P&amp;lanes…</translation>
    </message>
</context>
<context>
    <name>Marquee</name>
    <message>
        <source> Thank you!</source>
        <translation> ¡Gracias!</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>A new version of %1 is out. This copy is kept up to date by your system&apos;s package manager: install the new version from there, or get it from the service&apos;s web site, %2</source>
        <translation>Hay una nueva versión de %1. Esta copia la mantiene al día el gestor de paquetes de su sistema: instale desde ahí la nueva versión u obténgala en el sitio web del servicio, %2</translation>
    </message>
</context>
<context>
    <name>OrgInfo</name>
    <message>
        <source>  Information Unavailable at this time. Try again later.</source>
        <translation>  Información no disponible en este momento. Inténtelo más tarde.</translation>
    </message>
    <message>
        <source>About </source>
        <translation>Acerca de </translation>
    </message>
    <message>
        <source>Request timed out</source>
        <translation>La solicitud ha caducado</translation>
    </message>
    <message>
        <source>Language not supported</source>
        <translation>Idioma no admitido</translation>
    </message>
    <message>
        <source>The service could not be contacted</source>
        <translation>No se ha podido contactar con el servicio</translation>
    </message>
</context>
<context>
    <name>OrganizationModel</name>
    <message>
        <source>country</source>
        <translation>país</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Organización</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Importe</translation>
    </message>
    <message>
        <source>D.Pool</source>
        <translation>Común</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Donante</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Comisión</translation>
    </message>
    <message>
        <source>CC Fee</source>
        <translation>Comisión TC</translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Común</translation>
    </message>
    <message>
        <source>Stand-alone</source>
        <translation>Aparte</translation>
    </message>
    <message>
        <source>Anonymous</source>
        <translation>Anónimo</translation>
    </message>
</context>
<context>
    <name>PayOptWindow</name>
    <message>
        <source>Credit Card</source>
        <translation>Tarjeta de crédito</translation>
    </message>
    <message>
        <source>Debited from Credit Card - Fees Apply - - Press Help for more info</source>
        <translation>Cargo en tarjeta de crédito - Con comisiones - - Pulse Ayuda para saber más</translation>
    </message>
    <message>
        <source>Funds Transfer</source>
        <translation>Transferencia de fondos</translation>
    </message>
    <message>
        <source>Founds Transfer from available funds on your account - Press Help for more info</source>
        <translation>Transferencia desde los fondos disponibles en su cuenta - Pulse Ayuda para saber más</translation>
    </message>
    <message>
        <source>e-check</source>
        <translation>cheque electrónico</translation>
    </message>
    <message>
        <source>Transfer from your Bank account - Fees apply - Press Help for more info</source>
        <translation>Transferencia desde su cuenta bancaria - Con comisiones - Pulse Ayuda para saber más</translation>
    </message>
    <message>
        <source> Payment Options</source>
        <translation> Formas de pago</translation>
    </message>
    <message>
        <source>What form of payment would you like to use for this session?              For more information press the Help button.</source>
        <translation>¿Qué forma de pago desea usar en esta sesión?              Para más información, pulse el botón Ayuda.</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Continuar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ayuda</translation>
    </message>
</context>
<context>
    <name>PaymentOptions</name>
    <message>
        <source> Payment method </source>
        <translation> Forma de pago </translation>
    </message>
</context>
<context>
    <name>PersInfoWindow</name>
    <message>
        <source> Contact Information</source>
        <translation> Datos de contacto</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Su nombre</translation>
    </message>
    <message>
        <source>I want to participate in the Donors Ranking (optional)</source>
        <translation>Deseo participar en la clasificación de donantes (opcional)</translation>
    </message>
    <message>
        <source>Consult the Help before check marking this option</source>
        <translation>Consulte la Ayuda antes de marcar esta opción</translation>
    </message>
    <message>
        <source>* All fields must be complteted</source>
        <translation>* Hay que rellenar todas las casillas</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>PlanReminders</name>
    <message numerus="yes">
        <source>Due on %1: %n organization(s), budget $%2.</source>
        <translation>
            <numerusform>Vence el %1: %n organización, presupuesto $%2.</numerusform>
            <numerusform>Vence el %1: %n organizaciones, presupuesto $%2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Giving plan &quot;%1&quot; is due</source>
        <translation>El plan de donaciones &quot;%1&quot; está pendiente</translation>
    </message>
</context>
<context>
    <name>PlanStart</name>
    <message>
        <source>These organizations are no longer in the list and were skipped: %1.</source>
        <translation>Estas organizaciones ya no están en la lista y se omitieron: %1.</translation>
    </message>
    <message>
        <source>The plan&apos;s budget was not taken, so no gift was entered.</source>
        <translation>No se aceptó el presupuesto del plan, así que no se introdujo ninguna donación.</translation>
    </message>
    <message>
        <source>These gifts were not taken as planned: %1.</source>
        <translation>Estas donaciones no se aceptaron como estaban previstas: %1.</translation>
    </message>
</context>
<context>
    <name>PlansBinding</name>
    <message>
        <source>The giving plans file %1 cannot be read: %2. It is left as it is; %3</source>
        <translation>No se puede leer el archivo de planes de donaciones %1: %2. Se deja tal como está; %3</translation>
    </message>
    <message>
        <source>The giving plans could not be written to %1; the file is as it was.</source>
        <translation>No se pudieron escribir los planes de donaciones en %1; el archivo sigue como estaba.</translation>
    </message>
    <message>
        <source>This session holds no gifts yet, so there is nothing to save as a plan.</source>
        <translation>Esta sesión aún no tiene donaciones, así que no hay nada que guardar como plan.</translation>
    </message>
    <message>
        <source>no plan was saved.</source>
        <translation>no se guardó ningún plan.</translation>
    </message>
    <message>
        <source>My plan %1</source>
        <translation>Mi plan %1</translation>
    </message>
    <message>
        <source>no plan can be shown.</source>
        <translation>no se puede mostrar ningún plan.</translation>
    </message>
    <message>
        <source>no plan was started.</source>
        <translation>no se inició ningún plan.</translation>
    </message>
    <message>
        <source>There is no stored giving plan with the id %1.</source>
        <translation>No hay ningún plan de donaciones guardado con el identificador %1.</translation>
    </message>
    <message>
        <source>Start the plan &quot;%1&quot; as a new session? The gifts of this session are dropped.</source>
        <translation>¿Iniciar el plan &quot;%1&quot; como una sesión nueva? Las donaciones de esta sesión se descartan.</translation>
    </message>
    <message>
        <source>the plan&apos;s next date was not moved on.</source>
        <translation>la próxima fecha del plan no se adelantó.</translation>
    </message>
    <message>
        <source>no plan was deleted.</source>
        <translation>no se eliminó ningún plan.</translation>
    </message>
    <message>
        <source>Delete the giving plan &quot;%1&quot;?</source>
        <translation>¿Eliminar el plan de donaciones &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>The login reminder could not be written to %1.</source>
        <translation>No se pudo escribir el recordatorio de inicio de sesión en %1.</translation>
    </message>
    <message>
        <source>The login reminder in %1 could not be removed.</source>
        <translation>No se pudo quitar el recordatorio de inicio de sesión de %1.</translation>
    </message>
    <message numerus="yes">
        <source>(and %n more)</source>
        <translation>
            <numerusform>(y %n más)</numerusform>
            <numerusform>(y %n más)</numerusform>
        </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
</context>
<context>
    <name>PlansWindow</name>
    <message>
        <source>Once</source>
        <translation>Una vez</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensual</translation>
    </message>
    <message>
        <source>Quarterly</source>
        <translation>Trimestral</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Anual</translation>
    </message>
    <message>
        <source>Giving Plans</source>
        <translation>Planes de donaciones</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Se repite</translation>
    </message>
    <message>
        <source>Next due</source>
        <translation>Próxima fecha</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Presupuesto</translation>
    </message>
    <message>
        <source>Organizations</source>
        <translation>Organizaciones</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Remind me of due plans when I log in</source>
        <translation>&amp;Recordarme los planes pendientes al iniciar sesión</translation>
    </message>
    <message>
        <source>given</source>
        <translation>donado</translation>
    </message>
    <message>
        <source>(due)</source>
        <translation>(pendiente)</translation>
    </message>
</context>
<context>
    <name>PrefsTranslateWindow</name>
    <message>
        <source>My Language</source>
        <translation>Mi idioma</translation>
    </message>
    <message>
        <source>From Language</source>
        <translation>Idioma de origen</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>Service separator before the page address</source>
        <translation>Separador del servicio antes de la dirección de la página</translation>
    </message>
    <message>
        <source> Translation Preferences</source>
        <translation> Preferencias de traducción</translation>
    </message>
    <message>
        <source>&amp;Translate</source>
        <translation>&amp;Traducir</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>Printer</name>
    <message>
        <source>The print system refused the document: %1</source>
        <translation>El sistema de impresión ha rechazado el documento: %1</translation>
    </message>
    <message>
        <source>

Do you want to save the document as a PDF file instead?</source>
        <translation>

¿Desea guardar el documento como archivo PDF en su lugar?</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Guardar como PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source> - Printing...</source>
        <translation> - Imprimiendo...</translation>
    </message>
    <message>
        <source>Printing page %1 of %2</source>
        <translation>Imprimiendo la página %1 de %2</translation>
    </message>
    <message>
        <source>Sending data to the default Printer. Please wait...</source>
        <translation>Enviando los datos a la impresora predeterminada. Espere, por favor...</translation>
    </message>
    <message>
        <source>The printer could not start the document.</source>
        <translation>La impresora no ha podido empezar el documento.</translation>
    </message>
    <message>
        <source>The printer could not start a new page.</source>
        <translation>La impresora no ha podido empezar una página nueva.</translation>
    </message>
    <message>
        <source>The printer did not accept the document.</source>
        <translation>La impresora no ha aceptado el documento.</translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation>No se ha podido escribir el archivo %1.</translation>
    </message>
    <message>
        <source>No printer is installed on this computer, so nothing was printed.</source>
        <translation>No hay ninguna impresora instalada en este equipo, así que no se ha impreso nada.</translation>
    </message>
    <message>
        <source>The document could not be printed on %1. %2</source>
        <translation>No se ha podido imprimir el documento en %1. %2</translation>
    </message>
    <message>
        <source>The document was not saved. </source>
        <translation>El documento no se ha guardado. </translation>
    </message>
    <message>
        <source>There is no finished session to print.</source>
        <translation>No hay ninguna sesión terminada que imprimir.</translation>
    </message>
    <message>
        <source>The donation history could not be read, so nothing was printed.</source>
        <translation>No se ha podido leer el historial de donaciones, así que no se ha impreso nada.</translation>
    </message>
    <message>
        <source>There is no donation history to print yet.</source>
        <translation>Todavía no hay historial de donaciones que imprimir.</translation>
    </message>
</context>
<context>
    <name>ProgramUpdate</name>
    <message>
        <source>The update could not be verified and was not installed. Please try again later</source>
        <translation>No se ha podido verificar la actualización y no se ha instalado. Inténtelo de nuevo más tarde</translation>
    </message>
    <message>
        <source>The update could not be checked or started, so it was not installed. Please try again later</source>
        <translation>No se ha podido comprobar o iniciar la actualización, así que no se ha instalado. Inténtelo de nuevo más tarde</translation>
    </message>
</context>
<context>
    <name>Rates</name>
    <message>
        <source>  Fee: $</source>
        <translation>  Comisión: $</translation>
    </message>
    <message>
        <source>Donation goes out with donations sent by other ALV users</source>
        <translation>La donación sale junto con las enviadas por otros usuarios de ALV</translation>
    </message>
    <message>
        <source>This donation is sent alone</source>
        <translation>Esta donación se envía sola</translation>
    </message>
</context>
<context>
    <name>Relay</name>
    <message>
        <source>This message is too long to be sent. Please shorten it</source>
        <translation>Este mensaje es demasiado largo para enviarlo. Acórtelo, por favor</translation>
    </message>
</context>
<context>
    <name>SavePlanDialog</name>
    <message>
        <source>Save as Plan</source>
        <translation>Guardar como plan</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>&amp;Repeat:</source>
        <translation>&amp;Repetir:</translation>
    </message>
    <message>
        <source>&amp;Next due on:</source>
        <translation>&amp;Próxima fecha:</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source> Find</source>
        <translation> Buscar</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Palabra</translation>
    </message>
    <message>
        <source>Search in</source>
        <translation>Buscar en</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Organization Name</source>
        <translation>Nombre de la organización</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>SharesDialog</name>
    <message>
        <source>Set Shares</source>
        <translation>Establecer partes</translation>
    </message>
    <message>
        <source>Distribute by Shares gives each favourite a part of the balance in proportion to its share.</source>
        <translation>Distribuir por partes da a cada favorito una parte del saldo en proporción a su cuota.</translation>
    </message>
    <message>
        <source>Share of %1</source>
        <translation>Parte de %1</translation>
    </message>
</context>
<context>
    <name>SplashWindow</name>
    <message>
        <source>Free software. Version %1</source>
        <translation>Software libre. Versión %1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Opens the main window</source>
        <translation>Abre la ventana principal</translation>
    </message>
    <message>
        <source>Give where it matters most</source>
        <translation>Done donde más importa</translation>
    </message>
</context>
<context>
    <name>TellAFriendWindow</name>
    <message>
        <source>Your Friend&apos;s Name</source>
        <translation>Nombre de su amigo</translation>
    </message>
    <message>
        <source>Friend&apos;s E-mail</source>
        <translation>Correo de su amigo</translation>
    </message>
    <message>
        <source>Your Name</source>
        <translation>Su nombre</translation>
    </message>
    <message>
        <source>Your E-mail</source>
        <translation>Su correo</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source> Tell a friend about Alvora</source>
        <translation> Hable de Alvora a un amigo</translation>
    </message>
</context>
<context>
    <name>WaitWindow</name>
    <message>
        <source>Retrieving Information. %1% received. Please wait...</source>
        <translation>Obteniendo información. %1% recibido. Espere, por favor...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source> Contacting Remote Server</source>
        <translation> Contactando con el servidor remoto</translation>
    </message>
    <message>
        <source>Retrieving Information. Please wait...</source>
        <translation>Obteniendo información. Espere, por favor...</translation>
    </message>
</context>
<context>
    <name>WizardFlow</name>
    <message>
        <source>Welcome to </source>
        <translation>Le damos la bienvenida a </translation>
    </message>
    <message>
        <source>

This wizard will help you get started</source>
        <translation>

Este asistente le ayudará a empezar</translation>
    </message>
    <message>
        <source> Options </source>
        <translation> Opciones </translation>
    </message>
    <message>
        <source> Alvora  Wizard</source>
        <translation> Asistente de Alvora</translation>
    </message>
    <message>
        <source>The amounts you type as Donation are:</source>
        <translation>Las cantidades que escribe como donación están en:</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>% of Balance</source>
        <translation>% del saldo</translation>
    </message>
    <message>
        <source>Fees can no longer be changed once a donation has been made</source>
        <translation>Las comisiones ya no se pueden cambiar una vez hecha una donación</translation>
    </message>
    <message>
        <source>Choose the method you want Fees to be calculated</source>
        <translation>Elija cómo desea que se calculen las comisiones</translation>
    </message>
    <message>
        <source>Add to my Budget</source>
        <translation>Sumar a mi presupuesto</translation>
    </message>
    <message>
        <source>Deduct from my Budget</source>
        <translation>Descontar de mi presupuesto</translation>
    </message>
</context>
<context>
    <name>WizardWindow</name>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Continuar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ayuda</translation>
    </message>
</context>
<context>
    <name>YearCharts</name>
    <message>
        <source>Gifts by month</source>
        <translation>Donaciones por mes</translation>
    </message>
    <message>
        <source>Gifts by organization</source>
        <translation>Donaciones por organización</translation>
    </message>
    <message>
        <source>Gifts by country</source>
        <translation>Donaciones por país</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Organización</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Given</source>
        <translation>Donado</translation>
    </message>
    <message>
        <source>The year %1 in charts</source>
        <translation>El año %1 en gráficos</translation>
    </message>
</context>
<context>
    <name>YearGivingBinding</name>
    <message>
        <source>The yearly goal could not be saved in the settings.</source>
        <translation>No se pudo guardar la meta anual en la configuración.</translation>
    </message>
</context>
<context>
    <name>YearInGiving</name>
    <message>
        <source>Country not known</source>
        <translation>País desconocido</translation>
    </message>
    <message>
        <source>All other organizations</source>
        <translation>Todas las demás organizaciones</translation>
    </message>
    <message>
        <source>All other countries</source>
        <translation>Todos los demás países</translation>
    </message>
    <message>
        <source>Given this year: %1</source>
        <translation>Donado este año: %1</translation>
    </message>
    <message>
        <source>Given this year: %1 of %2</source>
        <translation>Donado este año: %1 de %2</translation>
    </message>
    <message>
        <source>Given this year: %1 of %2 (%3%)</source>
        <translation>Donado este año: %1 de %2 (%3%)</translation>
    </message>
</context>
<context>
    <name>YearInGivingWindow</name>
    <message>
        <source>Year in Giving</source>
        <translation>El año en donaciones</translation>
    </message>
    <message>
        <source>The gifts of one calendar year by month, by organization and by country</source>
        <translation>Las donaciones de un año natural por mes, por organización y por país</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Año:</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>A bar chart; the table beside it holds the same figures</source>
        <translation>Un gráfico de barras; la tabla de al lado contiene las mismas cifras</translation>
    </message>
    <message>
        <source>The figures of the chart beside it</source>
        <translation>Las cifras del gráfico de al lado</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>The donation history cannot be read.</source>
        <translation>No se puede leer el historial de donaciones.</translation>
    </message>
    <message>
        <source>No gifts in %1.</source>
        <translation>No hay donaciones en %1.</translation>
    </message>
    <message>
        <source>Given in %1: %2</source>
        <translation>Donado en %1: %2</translation>
    </message>
</context>
<context>
    <name>YearlyGoalDialog</name>
    <message>
        <source>Yearly Goal</source>
        <translation>Meta anual</translation>
    </message>
    <message>
        <source>&amp;Giving goal for the year:</source>
        <translation>&amp;Meta de donaciones del año:</translation>
    </message>
    <message>
        <source>Giving goal for the year</source>
        <translation>Meta de donaciones del año</translation>
    </message>
    <message>
        <source>An amount in dollars; leave it empty for no goal</source>
        <translation>Un importe en dólares; déjelo vacío si no quiere una meta</translation>
    </message>
    <message>
        <source>Leave it empty for no goal.</source>
        <translation>Déjelo vacío si no quiere una meta.</translation>
    </message>
    <message>
        <source>Type an amount above zero, such as 5000, or leave it empty for no goal.</source>
        <translation>Escriba un importe mayor que cero, como 5000, o déjelo vacío si no quiere una meta.</translation>
    </message>
</context>
<context>
    <name>YtdTagWindow</name>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Este mes</translation>
    </message>
    <message>
        <source>This Year</source>
        <translation>Este año</translation>
    </message>
    <message>
        <source>Total Ever</source>
        <translation>Total histórico</translation>
    </message>
    <message>
        <source> Status</source>
        <translation> Estado</translation>
    </message>
</context>
</TS>
